// What objects.cpp tells the other rooms: whether an object still lives, noting one made or
// gone, and how to make objects forget a selector they filed under "anything".
#pragma once

#include "ext.h"

namespace maxhost {

// Whether p is an object the host made and has not freed yet.
bool isLiveObject(const void *p);

// Counts the objects freed so far: a delivery that sees it unchanged knows that its receiver
// still lives without asking isLiveObject, which hashes.
extern unsigned long objectsFreed;

// object_alloc and object_free (lifetime/object_lifetime.cpp) tell of an object made (x then
// counts as live; throws std::bad_alloc, nothing noted) and of one gone (before its memory is).
void noteObjectMade(t_object *x);
void noteObjectGone(t_object *x);

// What dispatch remembered of selectors that go to "anything" no longer holds: x gained an
// attribute, or its class an attribute or a method (forgetAnythingAliases, for every object of
// the class that remembered one).
void forgetAnythingAlias(t_object *x);
void forgetAnythingAliases(t_class *c);

} // namespace maxhost
