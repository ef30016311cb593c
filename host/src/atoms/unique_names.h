// The names that symbol_unique hands out, and their return once nothing is registered under them.
#pragma once

#include "ext.h"

namespace hostdata {

// A name that symbol_unique handed out is free again (the dictionary registered under it has
// left the registry). Other names are ignored.
void unique_name_released(t_symbol *name);

} // namespace hostdata
