// What object_attributes.cpp, the attributes an object answers to, tells the other rooms:
// finding an attribute by name without making anything.
#pragma once

#include "ext.h"

#include <cstddef>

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

} // namespace maxhost
