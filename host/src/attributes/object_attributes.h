// What object_attributes.cpp, the attributes an object answers to, tells the other rooms:
// finding an attribute by name without making anything.
#pragma once

#include "ext.h"

#include <cstdarg>
#include <cstddef>
#include <vector>

namespace maxhost {

// What a name finds among an object's attributes (own first, then the class's) without making
// anything: an attribute object, or a box attribute not made yet (boxIndex >= 0, at `place` in
// the object's own list), whose value is in the object's record.
struct AttributeRef {
    t_object *attr = nullptr;
    int boxIndex = -1;
    std::size_t place = 0;
    explicit operator bool() const { return attr || boxIndex >= 0; }
};
AttributeRef lookupAttribute(t_object *x, t_symbol *name);

// The flags of what lookupAttribute found (a box attribute not made yet has none).
long attributeFlags(const AttributeRef &ref);

// The atoms of a format, with the tokens of atom_setformat (l long, f and d double, s symbol,
// o object, a a pointer to one atom, the arrays C L F D S O A, ...).
std::vector<t_atom> formatAtoms(const char *fmt, va_list args);

// Gives x an attribute of its own holding the atoms (replacing one of that name).
t_max_err setOwnFromAtoms(t_object *x, const char *attrname, t_symbol *type, long flags,
                          std::vector<t_atom> &atoms);

// Sets an attribute-attribute of an attribute object, made when missing.
t_max_err setAttributeAttribute(t_object *attr, const char *name, t_symbol *type, long flags,
                                std::vector<t_atom> &atoms);

} // namespace maxhost
