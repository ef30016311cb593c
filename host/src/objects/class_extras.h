// What class_extras.cpp, the few things a class keeps beyond its methods and attributes,
// tells the other rooms: the objects class_extra_store put under a name.
#pragma once

#include "ext.h"

namespace maxhost {

// The object stored under s for the class, or null.
void *classExtraFind(t_class *c, t_symbol *s);

} // namespace maxhost
