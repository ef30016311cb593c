// Internal classes for the host's own data objects (dictionaries, atom arrays, binbufs).
#pragma once

#include "ext.h"
#include "ext_obex.h"

namespace maxhost {

// A function stored as a host method. The detour through void (*)() says the cast is meant.
template <typename F>
method asMethod(F *fn) {
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(fn));
}

// Makes and registers a class in the "nobox" name space on first use. A failed attempt
// (allocation failure) is not remembered, so the next call tries again.
t_class *noboxClass(t_class *&cache, const char *name, method mnew, method mfree, long size);

// A nobox class a room above this one makes on first use, so object_new finds it by name
// before anything else asked for it (charset_converter). Installed by a static initializer:
// the table is a function-local static, ready whenever the first one runs.
using NoboxMaker = t_class *(*)();
void addNoboxMaker(const char *name, NoboxMaker maker);
// The class a maker makes for that name, or null when no room installed one.
t_class *noboxClassMadeFor(t_symbol *classname);

// True when x is a live host object of class c.
bool isInstanceOf(const void *x, const t_class *c);

} // namespace maxhost
