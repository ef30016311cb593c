// Owners for what the host hands out, so that every way out of a function releases it.
#ifndef VORTAMAX_HOST_OWNED_H
#define VORTAMAX_HOST_OWNED_H

#include "ext.h"
#include "ext_obex.h"

#include <memory>

namespace vortamax {

struct FreeHostObject {
    void operator()(void *p) const {
        if (p) object_free(p);
    }
};
struct FreeHostMemory {
    void operator()(void *p) const {
        if (p) sysmem_freeptr(p);
    }
};

// A host object (dictionary, atom array...) freed with object_free.
template <typename T>
using HostObject = std::unique_ptr<T, FreeHostObject>;
// A block from sysmem_newptr (an atom array, a symbol list...) freed with sysmem_freeptr.
template <typename T>
using HostMemory = std::unique_ptr<T, FreeHostMemory>;

} // namespace vortamax

#endif
