// "prepend", Max's prepend: puts its arguments before every message it receives and sends the
// result as a message box would ("prepend set" turns "3" into "set 3" and "symbol foo" into
// "set foo"); "set ATOMS" changes the arguments. With no arguments a message passes as it is.
// Not done: the attributes of Max's prepend; an "@name" argument is warned about and ignored.
#include <new>
#include <vector>

#include "builtins/atom_list_box.h"
#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "vortamax/AtomCopy.h"

namespace maxhost_tool {

namespace {

t_class *prepend_class = nullptr;

void *prepend_new(t_symbol *, long ac, t_atom *av) {
    return atomListBoxNew(prepend_class, ac, av);
}

void prependAnything(t_atom_list_box *x, t_symbol *s, long ac, t_atom *av) {
    const long head = x->count;
    if (head == 0) {
        sendMessage(&x->ob, x->outlet, s, ac, av);
        return;
    }
    // The arguments, the selector when it is a word of the message, then its atoms; on the
    // stack for every ordinary message, so nothing is allocated per message. A copy, because
    // a "set" coming back through a cord while the message goes out changes the arguments.
    const bool selector = selectorIsAtom(s, ac, av);
    const long count = head + (selector ? 1 : 0) + (ac > 0 ? ac : 0);
    try {
        AtomScratch scratch(count);
        t_atom *atoms = scratch.data();
        vortamax::CopyAtoms(atoms, x->kept, head);
        long n = head;
        if (selector)
            atom_setsym(&atoms[n++], s);
        vortamax::CopyAtoms(atoms + n, av, ac);
        sendAtoms(&x->ob, x->outlet, count, atoms);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for the message");
    }
}

void prependSet(t_atom_list_box *x, t_symbol *, long ac, t_atom *av) {
    try {
        x->atoms->assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "no memory for %ld atoms", ac);
    }
    atomListBoxKeep(x);
}

} // namespace

BuiltinClass builtinPrepend() {
    return {{{"prepend", &prepend_class}},
            sizeof(t_atom_list_box),
            prepend_new,
            atom_list_box_free,
            openMethods(prependAnything, {{"set", prependSet, {A_GIMME}}})};
}

} // namespace maxhost_tool
