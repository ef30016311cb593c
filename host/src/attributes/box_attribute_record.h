// The nine attributes a patcher gives every box, kept as plain values until something asks for
// one of them as an attribute object.
//
// A box's attribute list holds the nine names in their places from the start, each with no
// object behind it; its values live in one BoxAttributeRecord. Reading and setting a value
// (object_attr_getvalueof/setvalueof, a "hidden 1" message, "get hidden", "@hidden 1") use the
// record, as long as the value keeps the shape the attribute starts with (four numbers for a
// rectangle, one symbol, one number) and no client attached to the box would hear
// "attr_modified". Anything that needs the attribute as an object (object_attr_get, its
// attribute-attributes, its flags, a notification carrying it, a value of another shape) makes
// it then, with the record's value, in the same place of the list; from then on it is the same
// dynamic attribute object it always was, and the record's slot is unused.
//
// Chosen over one attribute object per class shared by all its boxes: the object a caller gets
// must be the box's own (its attribute-attributes, flags and filters are per box, and a client
// is told which box's attribute changed), which sharing cannot give. Opening a patch sets the
// saved rectangle of every box, so the record must take values as well as hold defaults.
// Measured with patch_scale_bench (Open): an opened patch held 5.4 KB per box with the nine
// objects and 1.5 KB with the record (nine objects fewer per box; 272 bytes of record and list).
#pragma once

#include "ext.h"

#include <cstddef>

namespace maxhost {
struct ObjectState;
}

namespace maxhost {

struct BoxAttributeRecord {
    double rects[2][4];     // patching_rect, presentation_rect
    t_symbol *symbols[3];   // varname, annotation, hint
    t_atom_long numbers[4]; // hidden, presentation, background, ignoreclick
    // The varname is the box's name, the symbol not made until the varname is read: a script
    // of a million boxes would otherwise fill the symbol table with names no one asks for.
    bool varnameIsBoxName;
};

constexpr int kBoxAttributeCount = 9;

// Which of the nine `name` is, or -1.
int boxAttributeIndex(t_symbol *name);
t_symbol *boxAttributeName(int index);
t_symbol *boxAttributeType(int index);

// Every value as a new box has it.
void resetBoxAttributes(BoxAttributeRecord &record);

// The value of attribute `index` of x (which has a record) as its attribute object would hand
// it out; `out` holds 4.
long readBoxAttribute(maxhost::ObjectState &x, int index, t_atom *out);
// A varname that follows the box's name becomes its symbol, before the name changes.
void settleBoxVarname(maxhost::ObjectState &x);

// Stores a value (converted to the attribute's type, as the attribute object would) when it
// has the attribute's shape; false, the record unchanged, when only an object can hold it.
bool writeBoxAttribute(BoxAttributeRecord &record, int index, long ac, const t_atom *av);

// The box attribute of x at place `place` of its list, made into its attribute object now;
// null when memory runs out.
t_object *makeBoxAttributeObject(t_object *x, std::size_t place);

} // namespace maxhost
