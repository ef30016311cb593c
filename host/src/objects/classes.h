// What classes.cpp, the classes and their name spaces, tells the loader and the old-style
// interface: which classes are registered, taking one out, making one from its forms, and a
// second name for one.
#pragma once

#include "ext.h"

#include <vector>

namespace maxhost {

// The classes registered in any name space.
std::vector<t_class *> registeredClasses();

// Takes a class out of every name space (its external is being unloaded).
void unregisterClass(t_class *c);

// class_new and class_addmethod with the argument forms read already (without the closing 0).
t_class *makeClass(const char *name, method mnew, method mfree, long size, method mmenu,
                   std::vector<short> forms);
t_max_err addMethod(t_class *c, method m, const char *name, std::vector<short> forms);

// Makes the class findable under a name other than its own too (alias).
t_max_err registerClassAs(t_symbol *name_space, t_symbol *name, t_class *c);

} // namespace maxhost
