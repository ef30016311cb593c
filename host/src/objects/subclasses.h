// What subclasses.cpp, classes made from a superclass (class_subclass), tells the other rooms:
// which methods and attributes a class has from its superclass still, and which class
// object_alloc makes while a superclass's constructor runs for a subclass.
#pragma once

#include "ext.h"

namespace maxhost {

// Whether the class has s from its superclass, not of its own yet.
bool inheritedMethod(t_class *c, t_symbol *s);
bool inheritedAttribute(t_class *c, t_symbol *s);
// The class has its own s now.
void noteOwnMethod(t_class *c, t_symbol *s);
void noteOwnAttribute(t_class *c, t_symbol *s);

// The class object_alloc(c) makes: c, or the subclass class_super_construct is building on
// this thread when c is one of its superclasses (once: the constructor's first object_alloc).
t_class *classToAllocate(t_class *c);

} // namespace maxhost
