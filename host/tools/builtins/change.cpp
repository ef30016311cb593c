// "change", Max's repeat filter: a number different from the one before it is sent (and
// becomes the one before), a repeated one is dropped. The argument is the first value (0; a
// float argument makes it compare and send floats, else numbers are truncated to ints). "set
// N" replaces the stored value without output; "mode +" sends 1 only when a number is greater
// than the one before, "mode -" -1 only when it is smaller, "mode" alone goes back to plain
// filtering; "bang" sends the stored value. Chosen here: the one outlet (the other outlets of
// newer Max are not documented).
#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_change {
    t_object ob;
    void *outlet;
    t_atom value;
    int mode; // 0 filter, 1 "+", -1 "-"
};

t_class *change_class = nullptr;

int modeOf(const t_atom &a) {
    if (a.a_type != A_SYM)
        return 0;
    const char *m = a.a_w.w_sym->s_name;
    return m[0] == '+' && !m[1] ? 1 : m[0] == '-' && !m[1] ? -1 : 0;
}

void *change_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_change *>(object_alloc(change_class));
    if (!x)
        return nullptr;
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    atom_setlong(&x->value, 0);
    if (plain > 0 && isNumberAtom(av[0]))
        x->value = av[0];
    x->mode = plain > 1 ? modeOf(av[1]) : 0;
    x->outlet = outlet_new(x, nullptr);
    return x;
}

t_atom converted(const t_change *x, const t_atom &v) {
    t_atom a;
    if (x->value.a_type == A_FLOAT)
        atom_setfloat(&a, numberOf(v));
    else
        atom_setlong(&a, longOf(v));
    return a;
}

void change_take(t_change *x, const t_atom &in) {
    const t_atom v = converted(x, in);
    const t_atom before = x->value;
    x->value = v;
    const bool is_float = v.a_type == A_FLOAT;
    const bool greater =
        is_float ? v.a_w.w_float > before.a_w.w_float : v.a_w.w_long > before.a_w.w_long;
    const bool smaller =
        is_float ? v.a_w.w_float < before.a_w.w_float : v.a_w.w_long < before.a_w.w_long;
    if (x->mode == 1) {
        if (greater)
            outlet_int(x->outlet, 1);
    } else if (x->mode == -1) {
        if (smaller)
            outlet_int(x->outlet, -1);
    } else if (greater || smaller) {
        if (is_float)
            outlet_float(x->outlet, v.a_w.w_float);
        else
            outlet_int(x->outlet, v.a_w.w_long);
    }
}

void change_bang(t_change *x) {
    if (x->value.a_type == A_FLOAT)
        outlet_float(x->outlet, x->value.a_w.w_float);
    else
        outlet_int(x->outlet, x->value.a_w.w_long);
}
void change_set(t_change *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0)
        x->value = converted(x, av[0]);
}
void change_mode(t_change *x, t_symbol *, long ac, t_atom *av) {
    x->mode = ac > 0 ? modeOf(av[0]) : 0;
}

} // namespace

BuiltinClass builtinChange() {
    return {{{"change", &change_class}},
            sizeof(t_change),
            change_new,
            nullptr,
            {{"int", takeLong<t_change, change_take>, {A_LONG}},
             {"float", takeDouble<t_change, change_take>, {A_FLOAT}},
             {"list", takeFirstAtom<t_change, change_take>, {A_GIMME}},
             {"bang", change_bang},
             {"set", change_set, {A_GIMME}},
             {"mode", change_mode, {A_GIMME}}}};
}

} // namespace maxhost_tool
