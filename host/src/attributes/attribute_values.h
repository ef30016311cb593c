// An attribute's value as atoms, whatever keeps it.
#pragma once

#include "objects/object_model.h"

namespace maxhost {
// The conventions of object_attr_getvalueof: fills a caller's array, or allocates one.
t_max_err readAttributeValue(t_object *x, t_object *attr, long *argc, t_atom **argv);
t_max_err writeAttributeValue(t_object *x, t_object *attr, long argc, t_atom *argv);
} // namespace maxhost
