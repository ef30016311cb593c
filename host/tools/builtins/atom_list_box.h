// The object that loadmess and prepend both are: one outlet and a list of atoms taken from the
// box's own arguments ("@name" groups are warned about and left out).
#ifndef MAXHOST_TOOL_ATOM_LIST_BOX_H
#define MAXHOST_TOOL_ATOM_LIST_BOX_H

#include <vector>

#include "ext.h"

namespace maxhost_tool {

struct t_atom_list_box {
    t_object ob;
    void *outlet;
    std::vector<t_atom> *atoms;
    // The atoms as a message reads them: a copy inside the object for a short list (the
    // arguments of nearly every box, read without a load from elsewhere), else atoms' own.
    // atomListBoxKeep makes them again after every change of atoms.
    static constexpr long kKept = 4;
    long count;
    const t_atom *kept;
    t_atom few[kKept];
};

// An object of class c, or null when memory runs out.
t_atom_list_box *atomListBoxNew(t_class *c, long ac, t_atom *av);
void atom_list_box_free(t_atom_list_box *x);
// Makes count and kept again from atoms.
void atomListBoxKeep(t_atom_list_box *x);

} // namespace maxhost_tool

#endif
