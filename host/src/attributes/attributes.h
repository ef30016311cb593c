// What attributes.cpp, the attribute objects themselves, tells the other rooms: the record of
// an attribute object, making one that holds its own value, and storing into that value.
#pragma once

#include "objects/object_model.h"

namespace maxhost {

// The record of an attribute object; null when attr is not one.
maxhost_attr_data *attrData(t_object *attr);

// An attribute whose value is held in the attribute object itself, not in an owner's record.
t_object *newDynamicAttribute(t_symbol *name, t_symbol *type, long flags);

// Stores the atoms as the value of a dynamic attribute, converted to its type.
t_max_err attrStoreAtoms(maxhost_attr_data *d, long ac, const t_atom *av);

} // namespace maxhost
