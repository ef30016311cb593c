// "iter", Max's list iterator: the items of a list (or of any message, its selector first)
// leave the outlet one at a time, first item first: numbers as ints and floats, symbols as
// "symbol S". A number passes as it is; "bang" sends the items of the last message again.
// The items are copied before they are sent, so a message that comes back to it meanwhile
// does not change the run under way.
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_iter {
    t_object ob;
    void *outlet;
    std::vector<t_atom> *last;
};

t_class *iter_class = nullptr;

void *iter_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_iter *>(object_alloc(iter_class));
    if (!x)
        return nullptr;
    x->last = new (std::nothrow) std::vector<t_atom>();
    if (!x->last) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void iter_free(t_iter *x) {
    delete x->last;
}

// The items of the last message, one by one (a copy: an item sent may change them).
void iterSend(t_iter *x, t_symbol *s) {
    const BuiltinSymbols &b = builtinSymbols();
    try {
        const std::vector<t_atom> items = *x->last;
        for (const t_atom &a : items) {
            if (a.a_type == A_LONG)
                outlet_int(x->outlet, a.a_w.w_long);
            else if (a.a_type == A_FLOAT)
                outlet_float(x->outlet, a.a_w.w_float);
            else
                outlet_anything(x->outlet, b.symbol, 1, const_cast<t_atom *>(&a));
        }
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, %s not iterated", s->s_name);
    }
}

// A bang sends the last message's items again.
void iterBang(t_iter *x) {
    iterSend(x, builtinSymbols().bang);
}

void iterAnything(t_iter *x, t_symbol *s, long ac, t_atom *av) {
    try {
        const long n = messageItems(s, ac, av, nullptr, 0);
        x->last->resize(static_cast<std::size_t>(n));
        messageItems(s, ac, av, x->last->data(), n);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, %s not iterated", s->s_name);
        return;
    }
    iterSend(x, s);
}

} // namespace

BuiltinClass builtinIter() {
    return {{{"iter", &iter_class}},
            sizeof(t_iter),
            iter_new,
            iter_free,
            openMethods(iterAnything, {{"bang", iterBang}})};
}

} // namespace maxhost_tool
