// Host memory: pointers with the size asked for kept before each block, a switch that makes a
// chosen allocation fail (for fault-injection tests) and a count of the blocks handed out (for
// benchmarks that check a path allocates nothing).
#include "maxhost/host.h"
#include "system/memory.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {
long allocationsUntilFailure = 0; // 0: never fail
long allocationsMade = 0;

// Counts a block that the caller now holds.
t_ptr counted(void *block) {
    if (block)
        ++allocationsMade;
    return static_cast<t_ptr>(block);
}
// Every block carries the size its caller asked for in a header just before it, so
// sysmem_ptrsize answers that size exactly (an external sizing a table by it reads no further
// than it wrote) with one load and no lookup. The header keeps the block aligned as malloc's.
struct alignas(alignof(std::max_align_t)) BlockHeader {
    t_ptr_size size;
};
constexpr size_t headerSize = sizeof(BlockHeader);

BlockHeader *headerOf(void *block) {
    return reinterpret_cast<BlockHeader *>(static_cast<char *>(block) - headerSize);
}

// The caller's part of a raw block whose header is set.
t_ptr userPart(void *raw, t_ptr_size size) {
    if (!raw)
        return nullptr;
    static_cast<BlockHeader *>(raw)->size = size;
    return counted(static_cast<char *>(raw) + headerSize);
}

bool tooLarge(t_ptr_size size) {
    return size > static_cast<t_ptr_size>(-1) - headerSize;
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
    if (maxhost::allocationShouldFail() || tooLarge(size))
        return nullptr;
    return userPart(std::malloc(headerSize + size), size);
}

t_ptr sysmem_newptrclear(t_ptr_size size) {
    if (maxhost::allocationShouldFail() || tooLarge(size))
        return nullptr;
    return userPart(std::calloc(1, headerSize + size), size);
}

// On failure the old block stays valid and NULL is answered. A resize counts as an allocation:
// the block may move. A null block is a new one, as with realloc.
t_ptr sysmem_resizeptr(void *ptr, t_ptr_size newsize) {
    if (maxhost::allocationShouldFail() || tooLarge(newsize))
        return nullptr;
    void *raw = ptr ? static_cast<void *>(headerOf(ptr)) : nullptr;
    return userPart(std::realloc(raw, headerSize + newsize), newsize);
}

void sysmem_freeptr(void *ptr) {
    if (ptr)
        std::free(headerOf(ptr));
}

// The size asked for when the block was made or last resized.
t_ptr_size sysmem_ptrsize(void *ptr) {
    return ptr ? headerOf(ptr)->size : 0;
}

} // extern "C"
