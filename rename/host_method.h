// Turns a typed handler into the host's generic method pointer.
#ifndef LUMO_RENAME_HOST_METHOD_H
#define LUMO_RENAME_HOST_METHOD_H

#include "ext.h"

// The host calls each method back through the type its argument forms describe, so the cast is
// sound; going through void (*)(void) says so to the compiler (-Wcast-function-type).
template <typename F>
inline method host_method(F *f) {
    return reinterpret_cast<method>(reinterpret_cast<void (*)(void)>(f));
}

#endif
