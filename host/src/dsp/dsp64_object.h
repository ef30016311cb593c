// The chain object that dsp64 methods and perform routines receive.
#pragma once

#include "ext.h"

namespace maxhost {

// A new chain object, freed with object_free; null when memory runs out.
t_object *newDsp64Object();

} // namespace maxhost
