// Sending a message out of an outlet by the outlet call that fits it, shared by the built-in
// classes.
#ifndef MAXHOST_TOOL_OUTLET_MESSAGE_H
#define MAXHOST_TOOL_OUTLET_MESSAGE_H

#include <vector>

#include "ext.h"

namespace maxhost_tool {

// "bang", "int" with one long, "float" with one float and "list" go out by their own outlet
// calls, anything else by outlet_anything. A message of more atoms than an outlet call can
// count is not sent: the object gets an error line instead.
void send_message(t_object *owner, void *outlet, t_symbol *s, long ac, const t_atom *av);

// Atoms sent as a message box sends its content: a first symbol is the selector, one long an
// int, one float a float, several atoms starting with a number a list. No atoms send nothing.
void send_atoms(t_object *owner, void *outlet, long ac, const t_atom *av);

// A message as the atoms a message box would hold for it: the selectors "int", "float", "list"
// and the "symbol" of a one-symbol message are left out (their atoms say it all), any other
// selector is the first atom.
std::vector<t_atom> message_atoms(t_symbol *s, long ac, const t_atom *av);
// Whether message_atoms puts the selector first.
bool selector_is_atom(t_symbol *s, long ac, const t_atom *av);

// Room for `count` atoms for the length of one message: on the stack up to kInline atoms (every
// message of up to 64 atoms and the arguments of an ordinary box), on the heap beyond. Each
// message has its own, so a message that comes back into the box while it sends (a cord loop)
// never writes over the atoms being sent.
class AtomScratch {
public:
    static constexpr long kInline = 256;
    explicit AtomScratch(long count); // std::bad_alloc when the heap is needed and full
    AtomScratch(const AtomScratch &) = delete;
    AtomScratch &operator=(const AtomScratch &) = delete;
    t_atom *data() { return data_; }

private:
    t_atom inline_[kInline];
    std::vector<t_atom> heap_;
    t_atom *data_ = inline_;
};

} // namespace maxhost_tool

#endif
