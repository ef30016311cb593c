/*
 * Builds and frees a box that owns a heap-allocated list of its plain arguments, along with the
 * count and pointer through which that list is read.
 */
#include "builtins/atom_list_box.h"

#include <algorithm>

#include "builtins/builtin_classes.h"

namespace maxhost_tool {

t_atom_list_box *atomListBoxNew(t_class *c, long ac, t_atom *av) {
    auto *x = static_cast<t_atom_list_box *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->atoms = newAtomList(plainArgumentCount(ac, av), av);
    if (!x->atoms) {
        object_free(x);
        return nullptr;
    }
    atomListBoxKeep(x);
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void atomListBoxKeep(t_atom_list_box *x) {
    x->count = static_cast<long>(x->atoms->size());
    // Four atoms fit in few; with five, kept points into the vector's own storage, so a
    // reallocation leaves it dangling until this runs again.
    if (x->count <= t_atom_list_box::kKept) {
        std::copy(x->atoms->begin(), x->atoms->end(), x->few);
        x->kept = x->few;
    } else {
        x->kept = x->atoms->data();
    }
}

void atom_list_box_free(t_atom_list_box *x) {
    delete x->atoms;
}

} // namespace maxhost_tool
