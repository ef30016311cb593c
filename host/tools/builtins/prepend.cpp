// "prepend", Max's prepend: puts its arguments before every message it receives and sends the
// result as a message box would ("prepend set" turns "3" into "set 3" and "symbol foo" into
// "set foo"); "set ATOMS" changes the arguments. With no arguments a message passes as it is.
// Not done: the attributes of Max's prepend; an "@name" argument is warned about and ignored.
#include <new>
#include <vector>

#include "builtins/atom_list_box.h"
#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

t_class *prepend_class = nullptr;

void *prepend_new(t_symbol *, long ac, t_atom *av) {
    return atom_list_box_new(prepend_class, ac, av);
}

void prepend_anything(t_atom_list_box *x, t_symbol *s, long ac, t_atom *av) {
    if (x->atoms->empty()) {
        send_message(&x->ob, x->outlet, s, ac, av);
        return;
    }
    std::vector<t_atom> atoms;
    try {
        atoms = *x->atoms;
        const std::vector<t_atom> message = message_atoms(s, ac, av);
        atoms.insert(atoms.end(), message.begin(), message.end());
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for the message");
        return;
    }
    send_atoms(&x->ob, x->outlet, static_cast<long>(atoms.size()), atoms.data());
}

void prepend_set(t_atom_list_box *x, t_symbol *, long ac, t_atom *av) {
    try {
        x->atoms->assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for %ld atoms", ac);
    }
}

} // namespace

BuiltinClass builtin_prepend() {
    return {{{"prepend", &prepend_class}},
            sizeof(t_atom_list_box),
            prepend_new,
            atom_list_box_free,
            {{"set", prepend_set, {A_GIMME}}, {"anything", prepend_anything, {A_GIMME}}}};
}

} // namespace maxhost_tool
