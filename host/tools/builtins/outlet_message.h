// Sending a message out of an outlet by the outlet call that fits it, shared by the built-in
// classes.
#ifndef MAXHOST_TOOL_OUTLET_MESSAGE_H
#define MAXHOST_TOOL_OUTLET_MESSAGE_H

#include <limits>
#include <memory>
#include <vector>

#include "builtins/selectors.h"
#include "ext.h"
#include "vortadsp/ShortCount.h"

namespace maxhost_tool {

// The error line of a message too long for one outlet call.
void reportTooLong(t_object *owner, t_symbol *s, long ac);

// outlet_anything with a count checked first: a message of more atoms than it counts is not
// sent, the object gets the error line instead.
inline void sendAnything(t_object *owner, void *outlet, t_symbol *s, long ac, const t_atom *av) {
    short n = 0;
    if (vortadsp::FitsShortCount(ac < 0 ? 0 : ac, n))
        outlet_anything(outlet, s, n, const_cast<t_atom *>(av));
    else
        reportTooLong(owner, s, ac);
}

// "bang", "int" with one long, "float" with one float and "list" go out by their own outlet
// calls, anything else by outlet_anything. A message of more atoms than an outlet call can
// count is not sent: the object gets an error line instead. Inline: every message a built-in
// sends passes here.
inline void sendMessage(t_object *owner, void *outlet, t_symbol *s, long ac, const t_atom *av) {
    if (!outlet || !s)
        return;
    short n = 0;
    if (!vortadsp::FitsShortCount(ac < 0 ? 0 : ac, n)) {
        reportTooLong(owner, s, ac);
        return;
    }
    const Selectors &k = selectors();
    if (s == k.list)
        outlet_list(outlet, s, n, const_cast<t_atom *>(av));
    else if (s == k.bang && n == 0)
        outlet_bang(outlet);
    else if (s == k.int_ && n == 1 && av[0].a_type == A_LONG)
        outlet_int(outlet, av[0].a_w.w_long);
    else if (s == k.float_ && n == 1 && av[0].a_type == A_FLOAT)
        outlet_float(outlet, av[0].a_w.w_float);
    else
        outlet_anything(outlet, s, n, const_cast<t_atom *>(av));
}

// Atoms sent as a message box sends its content: a first symbol is the selector, one long an
// int, one float a float, several atoms starting with a number a list. No atoms send nothing.
inline void sendAtoms(t_object *owner, void *outlet, long ac, const t_atom *av) {
    if (ac <= 0)
        return;
    const t_atom &first = av[0];
    if (first.a_type == A_SYM)
        sendMessage(owner, outlet, first.a_w.w_sym, ac - 1, av + 1);
    else if (ac == 1 && first.a_type == A_LONG)
        sendMessage(owner, outlet, selectors().int_, 1, av);
    else if (ac == 1 && first.a_type == A_FLOAT)
        sendMessage(owner, outlet, selectors().float_, 1, av);
    else
        sendMessage(owner, outlet, selectors().list, ac, av);
}

// A message as the atoms a message box would hold for it: the selectors "int", "float", "list"
// and the "symbol" of a one-symbol message are left out (their atoms say it all), any other
// selector is the first atom.
std::vector<t_atom> messageAtoms(t_symbol *s, long ac, const t_atom *av);
// Whether messageAtoms puts the selector first.
inline bool selectorIsAtom(t_symbol *s, long ac, const t_atom *av) {
    const bool plain_symbol = s == selectors().symbol && ac == 1 && av[0].a_type == A_SYM;
    return s && !isNumberOrList(s) && !plain_symbol;
}

// Room for `count` atoms for the length of one message: on the stack up to kInline atoms (every
// message of up to 64 atoms and the arguments of an ordinary box), on the heap beyond. Each
// message has its own, so a message that comes back into the box while it sends (a cord loop)
// never writes over the atoms being sent.
class AtomScratch {
public:
    static constexpr long kInline = 256;
    // std::bad_alloc when the heap is needed and full.
    explicit AtomScratch(long count) {
        if (count > kInline) {
            heap_.reset(new t_atom[static_cast<size_t>(count)]);
            data_ = heap_.get();
        }
    }
    AtomScratch(const AtomScratch &) = delete;
    AtomScratch &operator=(const AtomScratch &) = delete;
    t_atom *data() { return data_; }

private:
    t_atom inline_[kInline];
    std::unique_ptr<t_atom[]> heap_;
    t_atom *data_ = inline_;
};

} // namespace maxhost_tool

#endif
