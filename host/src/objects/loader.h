// What loader.cpp, the loader of externals, tells the old-style interface: the name of the
// external whose entry function is running, which setup gives the class it makes.
#pragma once

#include "ext.h"

namespace maxhost {

// The external's name (its file's, without ".so") while its entry function runs; else null.
t_symbol *loadingExternalName();

} // namespace maxhost
