// A second way to find a box class that no external on the search path provides: a room above
// this one (the audio room's mc. wrapper) installs it.
#pragma once

#include "ext.h"

namespace maxhost {

// The class made for that name, or null; installed at most once.
using ClassFallback = t_class *(*)(t_symbol *classname);
void setClassFallback(ClassFallback fallback);

} // namespace maxhost
