// The names that symbol_unique hands out, and their return once nothing is registered under them.
#pragma once

#include "ext.h"

namespace maxhost {

// A name that symbol_unique handed out is free again (the dictionary registered under it has
// left the registry). Other names are ignored.
void uniqueNameReleased(t_symbol *name);

} // namespace maxhost
