/*
 * Reads numbers out of atoms by their type tag, widening integers to double; a result is written
 * only when the answer is true, so a caller's earlier value survives a refusal.
 */
#include "builtins/time_args.h"

namespace maxhost_tool {

bool timeFromAtom(t_object *x, const t_atom &a, double &ms) {
    if (a.a_type == A_LONG) {
        ms = static_cast<double>(a.a_w.w_long);
        return true;
    }
    if (a.a_type == A_FLOAT) {
        ms = a.a_w.w_float;
        return true;
    }
    object_warn(x, "time %s: this host has no transport, so only times in milliseconds; ignored",
                a.a_type == A_SYM ? a.a_w.w_sym->s_name : "?");
    return false;
}

bool numberMessage(t_symbol *s, long ac, const t_atom *av, double &value) {
    // gensym gives one pointer per name, so comparing pointers compares selectors; "list 5 6"
    // fails here despite its leading number.
    if ((s != gensym("int") && s != gensym("float")) || ac < 1)
        return false;
    if (av[0].a_type == A_LONG)
        value = static_cast<double>(av[0].a_w.w_long);
    else if (av[0].a_type == A_FLOAT)
        value = av[0].a_w.w_float;
    else
        return false;
    return true;
}

bool timeMessage(t_object *x, t_symbol *s, long ac, const t_atom *av, double &ms) {
    if (numberMessage(s, ac, av, ms))
        return true;
    // numberMessage refuses silently, so the console line has to come from here.
    object_error(x, "doesn't understand \"%s\" in its right inlet", s->s_name);
    return false;
}

} // namespace maxhost_tool
