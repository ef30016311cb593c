// What the rest of the host needs from the registry of named dictionaries.
#pragma once

#include "ext.h"
#include "ext_dictionary.h"

namespace maxhost {

// Drops d from the registry without releasing it (d is being freed).
void registryForget(t_dictionary *d);

// True when a dictionary is registered under name.
bool registryHasName(t_symbol *name);

} // namespace maxhost
