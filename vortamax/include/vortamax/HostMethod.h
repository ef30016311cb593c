// The one cast of a typed handler to the platform's generic method pointer, for every class
// written against the platform's interface: the plug-in, the host's built-in classes, and the
// classes of the tests and benchmarks.
#ifndef VORTAMAX_HOSTMETHOD_H
#define VORTAMAX_HOSTMETHOD_H

#include "ext.h"

namespace vortamax {

// The platform keeps every handler as one generic pointer type and calls it back through the
// type that its argument forms describe, so the cast is sound. Going through void (*)() says so
// to the compiler, which otherwise warns about it (-Wcast-function-type).
template <typename F>
inline method HostMethod(F *handler) {
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(handler));
}

} // namespace vortamax

#endif
