#include "builtins/outlet_message.h"

#include <limits>

#include "builtins/selectors.h"

namespace maxhost_tool {

void send_message(t_object *owner, void *outlet, t_symbol *s, long ac, const t_atom *av) {
    if (!outlet || !s)
        return;
    if (ac > std::numeric_limits<short>::max()) {
        object_error(owner, "%s: %ld atoms, at most %d fit in one message", s->s_name, ac,
                     std::numeric_limits<short>::max());
        return;
    }
    const short n = static_cast<short>(ac < 0 ? 0 : ac);
    const Selectors &k = selectors();
    if (s == k.bang && n == 0)
        outlet_bang(outlet);
    else if (s == k.int_ && n == 1 && av[0].a_type == A_LONG)
        outlet_int(outlet, av[0].a_w.w_long);
    else if (s == k.float_ && n == 1 && av[0].a_type == A_FLOAT)
        outlet_float(outlet, av[0].a_w.w_float);
    else if (s == k.list)
        outlet_list(outlet, s, n, const_cast<t_atom *>(av));
    else
        outlet_anything(outlet, s, n, const_cast<t_atom *>(av));
}

void send_atoms(t_object *owner, void *outlet, long ac, const t_atom *av) {
    if (ac <= 0)
        return;
    const t_atom &first = av[0];
    if (first.a_type == A_SYM)
        send_message(owner, outlet, first.a_w.w_sym, ac - 1, av + 1);
    else if (ac == 1 && first.a_type == A_LONG)
        send_message(owner, outlet, selectors().int_, 1, av);
    else if (ac == 1 && first.a_type == A_FLOAT)
        send_message(owner, outlet, selectors().float_, 1, av);
    else
        send_message(owner, outlet, selectors().list, ac, av);
}

bool selector_is_atom(t_symbol *s, long ac, const t_atom *av) {
    const bool plain_symbol = s == selectors().symbol && ac == 1 && av[0].a_type == A_SYM;
    return s && !is_number_or_list(s) && !plain_symbol;
}

std::vector<t_atom> message_atoms(t_symbol *s, long ac, const t_atom *av) {
    std::vector<t_atom> atoms;
    if (selector_is_atom(s, ac, av)) {
        t_atom a;
        atom_setsym(&a, s);
        atoms.push_back(a);
    }
    if (ac > 0)
        atoms.insert(atoms.end(), av, av + ac);
    return atoms;
}

AtomScratch::AtomScratch(long count) {
    if (count > kInline) {
        heap_.resize(static_cast<size_t>(count)); // may raise std::bad_alloc
        data_ = heap_.data();
    }
}

} // namespace maxhost_tool
