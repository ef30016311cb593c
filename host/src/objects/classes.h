// What classes.cpp, the classes and their name spaces, tells the loader: which classes are
// registered, and taking one out.
#pragma once

#include "ext.h"

#include <vector>

namespace maxhost {

// The classes registered in any name space.
std::vector<t_class *> registeredClasses();

// Takes a class out of every name space (its external is being unloaded).
void unregisterClass(t_class *c);

} // namespace maxhost
