// "select" ("sel"), Max's matcher: one outlet per argument and one more on the right. A
// message equal to an argument sends a bang out of that argument's outlet (the leftmost one
// when an argument is given twice); anything else leaves the right outlet unchanged. With one
// argument or none (then it matches 0) a right inlet replaces the argument. Numbers: with
// "matchfloat" 0 (the default) a float is truncated before it is compared with an int argument
// (3.4 matches "sel 3") and compared as it is with a float argument (3.4 does not match
// "sel 3."); with "matchfloat" 1 numbers are compared as floats. A symbol matches a symbol
// argument; a list or any other message is compared by its first item (an anything by its
// selector). Left out: "fuzzy".
#include <new>
#include <vector>

#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_select {
    t_object ob;
    long inlet;
    t_atom_long matchfloat;
    std::vector<t_atom> *keys;
    std::vector<void *> *outlets; // one per key, then the reject outlet
};

t_class *select_class = nullptr, *sel_class = nullptr;

void *select_new(t_symbol *s, long ac, t_atom *av) {
    auto *x = static_cast<t_select *>(object_alloc(s == gensym("sel") ? sel_class : select_class));
    if (!x)
        return nullptr;
    x->matchfloat = 0;
    x->keys = new (std::nothrow) std::vector<t_atom>();
    x->outlets = new (std::nothrow) std::vector<void *>();
    if (!x->keys || !x->outlets) {
        object_free(x);
        return nullptr;
    }
    const long plain = plainArgumentCount(ac, av);
    try {
        x->keys->assign(av, av + plain);
        if (plain == 0) {
            t_atom zero;
            atom_setlong(&zero, 0);
            x->keys->push_back(zero);
        }
        x->outlets->resize(x->keys->size() + 1);
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    if (x->keys->size() == 1)
        proxy_new(x, 1, &x->inlet);
    for (auto it = x->outlets->rbegin(); it != x->outlets->rend(); ++it)
        *it = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    return x;
}

void select_free(t_select *x) {
    delete x->keys;
    delete x->outlets;
}

bool matches(const t_select *x, const t_atom &key, const t_atom &in) {
    if (key.a_type == A_SYM || in.a_type == A_SYM)
        return key.a_type == A_SYM && in.a_type == A_SYM && key.a_w.w_sym == in.a_w.w_sym;
    if (x->matchfloat || key.a_type == A_FLOAT)
        return numberOf(key) == numberOf(in);
    return key.a_w.w_long == longOf(in);
}

void selectAnything(t_select *x, t_symbol *s, long ac, t_atom *av) {
    const BuiltinSymbols &b = builtinSymbols();
    t_atom first;
    if (s == b.int_ || s == b.float_ || s == b.list || s == b.symbol) {
        if (ac < 1) {
            sendMessage(&x->ob, x->outlets->back(), s, ac, av);
            return;
        }
        first = av[0];
    } else {
        atom_setsym(&first, s);
    }
    if (proxy_getinlet(&x->ob) == 1) {
        (*x->keys)[0] = first;
        return;
    }
    for (std::size_t i = 0; i < x->keys->size(); ++i)
        if (matches(x, (*x->keys)[i], first)) {
            outlet_bang((*x->outlets)[i]);
            return;
        }
    sendMessage(&x->ob, x->outlets->back(), s, ac, av);
}

void select_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("matchfloat", gensym("long"), 0, nullptr, nullptr,
                                     offsetof(t_select, matchfloat)));
}

} // namespace

BuiltinClass builtinSelect() {
    BuiltinClass b{{{"select", &select_class}, {"sel", &sel_class}},
                   sizeof(t_select),
                   select_new,
                   select_free,
                   openMethods(selectAnything)};
    b.add_attributes = select_attributes;
    return b;
}

} // namespace maxhost_tool
