#include "builtins/outlet_message.h"

#include <limits>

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
    if (s == gensym("bang") && n == 0)
        outlet_bang(outlet);
    else if (s == gensym("int") && n == 1 && av[0].a_type == A_LONG)
        outlet_int(outlet, av[0].a_w.w_long);
    else if (s == gensym("float") && n == 1 && av[0].a_type == A_FLOAT)
        outlet_float(outlet, av[0].a_w.w_float);
    else if (s == gensym("list"))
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
        send_message(owner, outlet, gensym("int"), 1, av);
    else if (ac == 1 && first.a_type == A_FLOAT)
        send_message(owner, outlet, gensym("float"), 1, av);
    else
        send_message(owner, outlet, gensym("list"), ac, av);
}

std::vector<t_atom> message_atoms(t_symbol *s, long ac, const t_atom *av) {
    std::vector<t_atom> atoms;
    const bool plain_symbol = s == gensym("symbol") && ac == 1 && av[0].a_type == A_SYM;
    if (s && s != gensym("int") && s != gensym("float") && s != gensym("list") && !plain_symbol) {
        t_atom a;
        atom_setsym(&a, s);
        atoms.push_back(a);
    }
    if (ac > 0)
        atoms.insert(atoms.end(), av, av + ac);
    return atoms;
}

} // namespace maxhost_tool
