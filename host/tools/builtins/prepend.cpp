// "prepend", Max's prepend: puts its arguments before every message it receives and sends the
// result as a message box would ("prepend set" turns "3" into "set 3" and "symbol foo" into
// "set foo"); "set ATOMS" changes the arguments. With no arguments a message passes as it is.
// Not done: the attributes of Max's prepend; an "@name" argument is warned about and ignored.
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_prepend {
    t_object ob;
    void *outlet;
    std::vector<t_atom> *front;
};

t_class *prepend_class = nullptr;

void *prepend_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_prepend *>(object_alloc(prepend_class));
    if (!x)
        return nullptr;
    x->front = new_atom_list(plain_argument_count(ac, av), av);
    if (!x->front) {
        object_free(x);
        return nullptr;
    }
    warn_unsupported_attributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void prepend_free(t_prepend *x) { delete x->front; }

void prepend_anything(t_prepend *x, t_symbol *s, long ac, t_atom *av) {
    if (x->front->empty()) {
        send_message(&x->ob, x->outlet, s, ac, av);
        return;
    }
    std::vector<t_atom> atoms;
    try {
        atoms = *x->front;
        const std::vector<t_atom> message = message_atoms(s, ac, av);
        atoms.insert(atoms.end(), message.begin(), message.end());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for the message");
        return;
    }
    send_atoms(&x->ob, x->outlet, static_cast<long>(atoms.size()), atoms.data());
}

void prepend_set(t_prepend *x, t_symbol *, long ac, t_atom *av) {
    try {
        x->front->assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for %ld atoms", ac);
    }
}

} // namespace

void builtin_prepend_register() {
    if (prepend_class)
        return;
    t_class *c = class_new("prepend", reinterpret_cast<method>(prepend_new),
                           reinterpret_cast<method>(prepend_free), sizeof(t_prepend), nullptr,
                           A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(prepend_set), "set", A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(prepend_anything), "anything", A_GIMME, 0);
    class_register(CLASS_BOX, c);
    prepend_class = c;
}

} // namespace maxhost_tool
