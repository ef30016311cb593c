// What attributes.cpp, the attribute objects themselves, tells the other rooms: the record of
// an attribute object, making one that holds its own value, and storing into that value.
#pragma once

#include "objects/object_model.h"

namespace maxhost {

// The record of an attribute object; null when attr is not one.
maxhost::AttributeState *attrData(t_object *attr);

// A new attribute object of that name, type ("atom" when null), flags and accessors.
t_object *makeAttribute(const char *name, const t_symbol *type, long flags, method get, method set);

// An attribute whose value is held in the attribute object itself, not in an owner's record.
t_object *newDynamicAttribute(t_symbol *name, t_symbol *type, long flags);

// Stores the atoms as the value of a dynamic attribute, converted to its type.
t_max_err attrStoreAtoms(maxhost::AttributeState *d, long ac, const t_atom *av);

// Gives a class's new attribute the class's open "sticky_attr" entries (class_sticky.cpp).
void giveStickyAttributes(t_class *c, t_object *attr);
// Gives an attribute one object added itself that object's open object_sticky entries.
void giveObjectStickies(t_object *x, t_object *attr);
// Frees the object's object_sticky entries (object_free).
void dropObjectStickies(t_object *x);

} // namespace maxhost
