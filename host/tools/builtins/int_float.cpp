// "int" ("i") and "float" ("f"), Max's number stores: the argument is the first value (0 or
// 0.). A number at the left inlet is converted (an int truncates a float, a float widens an
// int), stored and sent; at the right inlet it is only stored; "bang" sends the value, "set N"
// stores it without output, a list uses its first number, "send NAME" sends the value to the
// receivers of NAME instead of the outlet.
#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "session/named_receivers.h"

namespace maxhost_tool {

namespace {

struct t_store {
    t_object ob;
    long inlet;
    void *outlet;
    t_atom value; // a long for int, a float for float
};

t_class *int_class = nullptr, *i_class = nullptr, *float_class = nullptr, *f_class = nullptr;

t_atom converted(const t_store *x, const t_atom &v) {
    t_atom a;
    if (x->value.a_type == A_FLOAT)
        atom_setfloat(&a, numberOf(v));
    else
        atom_setlong(&a, longOf(v));
    return a;
}

void storeOutput(t_store *x) {
    if (x->value.a_type == A_FLOAT)
        outlet_float(x->outlet, x->value.a_w.w_float);
    else
        outlet_int(x->outlet, x->value.a_w.w_long);
}

void *store_new(t_symbol *s, long ac, t_atom *av) {
    const bool is_float = s == gensym("float") || s == gensym("f");
    t_class *c = s == gensym("float") ? float_class
                 : s == gensym("f")   ? f_class
                 : s == gensym("i")   ? i_class
                                      : int_class;
    auto *x = static_cast<t_store *>(object_alloc(c));
    if (!x)
        return nullptr;
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    if (is_float)
        atom_setfloat(&x->value, 0.0);
    else
        atom_setlong(&x->value, 0);
    if (plain > 0)
        x->value = converted(x, av[0]);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void store_take(t_store *x, const t_atom &v) {
    x->value = converted(x, v);
    if (proxy_getinlet(&x->ob) == 0)
        storeOutput(x);
}

void store_bang(t_store *x) {
    if (proxy_getinlet(&x->ob) == 0)
        storeOutput(x);
}
void store_set(t_store *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0)
        x->value = converted(x, av[0]);
}
void store_send(t_store *x, t_symbol *, long ac, t_atom *av) {
    if (ac < 1 || av[0].a_type != A_SYM) {
        object_error(&x->ob, "send: no receiver name");
        return;
    }
    const BuiltinSymbols &b = builtinSymbols();
    t_atom v = x->value;
    receiversDeliver(av[0].a_w.w_sym, v.a_type == A_FLOAT ? b.float_ : b.int_, 1, &v);
}

} // namespace

BuiltinClass builtinIntFloat() {
    return {{{"int", &int_class}, {"i", &i_class}, {"float", &float_class}, {"f", &f_class}},
            sizeof(t_store),
            store_new,
            nullptr,
            {{"int", takeLong<t_store, store_take>, {A_LONG}},
             {"float", takeDouble<t_store, store_take>, {A_FLOAT}},
             {"list", takeFirstAtom<t_store, store_take>, {A_GIMME}},
             {"bang", store_bang},
             {"set", store_set, {A_GIMME}},
             {"send", store_send, {A_GIMME}}}};
}

} // namespace maxhost_tool
