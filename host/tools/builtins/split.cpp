// "split", Max's range splitter: a number from the minimum to the maximum (both included)
// leaves the left outlet, any other the right one. Arguments: MIN MAX (0 0 by default); a
// float minimum makes it compare and send floats, else numbers are truncated to ints. The
// middle inlet sets the minimum (an int there goes back to int mode, a float to float mode),
// the right inlet the maximum. A list at the left inlet uses its first number.
#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_split {
    t_object ob;
    long inlet;
    void *in_range, *out_of_range;
    bool float_mode;
    double min, max;
};

t_class *split_class = nullptr;

void *split_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_split *>(object_alloc(split_class));
    if (!x)
        return nullptr;
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->float_mode = isFloatArgument(plain, av);
    x->min = plain > 0 ? numberOf(av[0]) : 0;
    x->max = plain > 1 ? numberOf(av[1]) : 0;
    proxy_new(x, 2, &x->inlet);
    proxy_new(x, 1, &x->inlet);
    x->out_of_range = outlet_new(x, nullptr);
    x->in_range = outlet_new(x, nullptr);
    return x;
}

void split_take(t_split *x, const t_atom &a) {
    switch (proxy_getinlet(&x->ob)) {
    case 1:
        x->float_mode = a.a_type == A_FLOAT;
        x->min = numberOf(a);
        return;
    case 2: x->max = numberOf(a); return;
    default: break;
    }
    if (x->float_mode) {
        const double v = numberOf(a);
        outlet_float(v >= x->min && v <= x->max ? x->in_range : x->out_of_range, v);
    } else {
        const t_atom_long v = longOf(a);
        const bool inside = v >= truncateLong(x->min) && v <= truncateLong(x->max);
        outlet_int(inside ? x->in_range : x->out_of_range, v);
    }
}

void split_list(t_split *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0 && isNumberAtom(av[0]))
        split_take(x, av[0]);
}

} // namespace

BuiltinClass builtinSplit() {
    return {{{"split", &split_class}},
            sizeof(t_split),
            split_new,
            nullptr,
            {{"int", takeLong<t_split, split_take>, {A_LONG}},
             {"float", takeDouble<t_split, split_take>, {A_FLOAT}},
             {"list", split_list, {A_GIMME}}}};
}

} // namespace maxhost_tool
