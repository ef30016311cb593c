// "append", Max's append: every message leaves with the arguments after it ("1 2" into
// "append x" sends "list 1 2 x", "foo" sends "foo x"); "bang" sends the arguments alone; "set"
// replaces them without output. The result goes out as a message box sends its atoms.
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_append {
    t_object ob;
    void *outlet;
    std::vector<t_atom> *tail;
};

t_class *append_class = nullptr;

void *append_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_append *>(object_alloc(append_class));
    if (!x)
        return nullptr;
    x->tail = newAtomList(plainArgumentCount(ac, av), av);
    if (!x->tail) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void append_free(t_append *x) {
    delete x->tail;
}

// "set ATOMS": what is appended from now on.
void appendSet(t_append *x, t_symbol *s, long ac, t_atom *av) {
    try {
        x->tail->assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, %s dropped", s->s_name);
    }
}

void appendAnything(t_append *x, t_symbol *s, long ac, t_atom *av) {
    const BuiltinSymbols &b = builtinSymbols();
    try {
        std::vector<t_atom> out(static_cast<std::size_t>(messageItems(s, ac, av, nullptr, 0)));
        messageItems(s, ac, av, out.data(), static_cast<long>(out.size()));
        out.insert(out.end(), x->tail->begin(), x->tail->end());
        if (!out.empty() && out[0].a_type != A_SYM && out.size() > 1)
            sendMessage(&x->ob, x->outlet, b.list, static_cast<long>(out.size()), out.data());
        else
            sendAtoms(&x->ob, x->outlet, static_cast<long>(out.size()), out.data());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory, %s dropped", s->s_name);
    }
}

} // namespace

BuiltinClass builtinAppend() {
    return {{{"append", &append_class}},
            sizeof(t_append),
            append_new,
            append_free,
            openMethods(appendAnything, {{"set", appendSet, {A_GIMME}}})};
}

} // namespace maxhost_tool
