// What box_names.cpp tells object_alloc: the box name that the next box object takes.
#pragma once

#include "ext.h"

namespace maxhost {

// When maxhost_set_pending_boxname has set a name and x is of a "box" class, x takes the name
// (the first such object only: the name is then no longer pending).
void takePendingBoxName(t_object *x);

} // namespace maxhost
