// Host memory, with a switch that makes a chosen allocation fail (for fault-injection tests).
#include "maxhost/host.h"
#include "object_model.h"

#include <cstdlib>

namespace {
long allocationsUntilFailure = 0; // 0: never fail
}

namespace maxhost {
bool allocationShouldFail() {
    if (allocationsUntilFailure <= 0) return false;
    return --allocationsUntilFailure == 0;
}
} // namespace maxhost

extern "C" {

void maxhost_fail_allocation_after(long n) { allocationsUntilFailure = n > 0 ? n : 0; }

// A request of 0 bytes still answers a distinct pointer that sysmem_freeptr accepts.
t_ptr sysmem_newptr(t_ptr_size size) {
    if (maxhost::allocationShouldFail()) return nullptr;
    return static_cast<t_ptr>(std::malloc(size ? size : 1));
}

t_ptr sysmem_newptrclear(t_ptr_size size) {
    if (maxhost::allocationShouldFail()) return nullptr;
    return static_cast<t_ptr>(std::calloc(1, size ? size : 1));
}

// On failure the old block stays valid and NULL is answered.
t_ptr sysmem_resizeptr(void *ptr, t_ptr_size newsize) {
    if (maxhost::allocationShouldFail()) return nullptr;
    return static_cast<t_ptr>(std::realloc(ptr, newsize ? newsize : 1));
}

void sysmem_freeptr(void *ptr) { std::free(ptr); }

} // extern "C"
