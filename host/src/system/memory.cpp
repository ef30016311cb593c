// Host memory, with a switch that makes a chosen allocation fail (for fault-injection tests) and
// a count of the blocks handed out (for benchmarks that check a path allocates nothing).
#include "maxhost/host.h"
#include "system/memory.h"

#include <cstdlib>

namespace {
long allocationsUntilFailure = 0; // 0: never fail
long allocationsMade = 0;

// Counts a block that the caller now holds.
t_ptr counted(void *block) {
    if (block)
        ++allocationsMade;
    return static_cast<t_ptr>(block);
}
} // namespace

namespace maxhost {
bool allocationShouldFail() {
    if (allocationsUntilFailure <= 0)
        return false;
    return --allocationsUntilFailure == 0;
}
} // namespace maxhost

extern "C" {

void maxhost_fail_allocation_after(long n) {
    allocationsUntilFailure = n > 0 ? n : 0;
}

long maxhost_allocation_count(void) {
    return allocationsMade;
}

// A request of 0 bytes still answers a distinct pointer that sysmem_freeptr accepts.
t_ptr sysmem_newptr(t_ptr_size size) {
    if (maxhost::allocationShouldFail())
        return nullptr;
    return counted(std::malloc(size ? size : 1));
}

t_ptr sysmem_newptrclear(t_ptr_size size) {
    if (maxhost::allocationShouldFail())
        return nullptr;
    return counted(std::calloc(1, size ? size : 1));
}

// On failure the old block stays valid and NULL is answered. A resize counts as an allocation:
// the block may move.
t_ptr sysmem_resizeptr(void *ptr, t_ptr_size newsize) {
    if (maxhost::allocationShouldFail())
        return nullptr;
    return counted(std::realloc(ptr, newsize ? newsize : 1));
}

void sysmem_freeptr(void *ptr) {
    std::free(ptr);
}

} // extern "C"
