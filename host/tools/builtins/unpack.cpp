// "unpack", Max's list splitter: one outlet per argument, typed by it as pack's slots are ("i",
// "f", "s", a number or a symbol; no arguments: two int outlets). A list (or any message: its
// selector is its first item) sends item i out of outlet i, right to left, each converted to
// its outlet's type (see convertToSlot); items beyond the outlets are dropped, outlets beyond
// the items send nothing. "bang" sends the items of the last list again.
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_unpack {
    t_object ob;
    std::vector<t_atom> *types; // one per outlet, left to right
    std::vector<void *> *outlets;
    std::vector<t_atom> *last; // the items of the last list, converted
};

t_class *unpack_class = nullptr;

void *unpack_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_unpack *>(object_alloc(unpack_class));
    if (!x)
        return nullptr;
    x->types = new (std::nothrow) std::vector<t_atom>();
    x->outlets = new (std::nothrow) std::vector<void *>();
    x->last = new (std::nothrow) std::vector<t_atom>();
    if (!x->types || !x->outlets || !x->last) {
        object_free(x);
        return nullptr;
    }
    const long plain = plainArgumentCount(ac, av);
    warnUnsupportedAttributes(&x->ob, ac, av);
    try {
        appendTypedSlots(plain, av, *x->types);
        x->outlets->resize(x->types->size());
        x->last->reserve(x->types->size());
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    for (auto it = x->outlets->rbegin(); it != x->outlets->rend(); ++it)
        *it = outlet_new(x, nullptr);
    return x;
}

void unpack_free(t_unpack *x) {
    delete x->types;
    delete x->outlets;
    delete x->last;
}

void unpackSend(t_unpack *x) {
    // A copy: what an outlet sets off may send this object a new list meanwhile.
    t_atom items[256];
    const long n = static_cast<long>(x->last->size());
    for (long i = 0; i < n; ++i)
        items[i] = (*x->last)[static_cast<std::size_t>(i)];
    const BuiltinSymbols &b = builtinSymbols();
    for (long i = n - 1; i >= 0; --i) {
        void *out = (*x->outlets)[static_cast<std::size_t>(i)];
        const t_atom &a = items[i];
        if (a.a_type == A_LONG)
            outlet_int(out, a.a_w.w_long);
        else if (a.a_type == A_FLOAT)
            outlet_float(out, a.a_w.w_float);
        else
            outlet_anything(out, b.symbol, 1, const_cast<t_atom *>(&a));
    }
}

// A bang sends the last message's items again.
void unpackBang(t_unpack *x) {
    unpackSend(x);
}

void unpackAnything(t_unpack *x, t_symbol *s, long ac, t_atom *av) {
    t_atom items[256];
    long n = messageItems(s, ac, av, items, 256);
    const long outs = static_cast<long>(x->types->size());
    if (n > outs)
        n = outs;
    if (n > 256)
        n = 256; // longer lists than Max's own limit lose their tail
    x->last->clear();
    for (long i = 0; i < n; ++i)
        x->last->push_back(convertToSlot((*x->types)[static_cast<std::size_t>(i)], items[i]));
    unpackSend(x);
}

} // namespace

BuiltinClass builtinUnpack() {
    return {{{"unpack", &unpack_class}},
            sizeof(t_unpack),
            unpack_new,
            unpack_free,
            openMethods(unpackAnything, {{"bang", unpackBang}})};
}

} // namespace maxhost_tool
