// Replaces the global operator new and delete so that every allocation of the executable, of
// libmaxhost and of the loaded externals is counted (the executable exports these symbols, so
// the dynamic loader binds the modules' calls to them).
#include "allocation_count.h"

#include "maxhost/host.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
long newCount = 0;
long liveBytes = 0; // as the C library counts them: what each block really takes

void *allocate(std::size_t size) {
    ++newCount;
    if (void *p = std::malloc(size ? size : 1)) {
        liveBytes += static_cast<long>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}

void release(void *p) {
    if (p)
        liveBytes -= static_cast<long>(malloc_usable_size(p));
    std::free(p);
}

void *allocateAligned(std::size_t size, std::align_val_t align) {
    ++newCount;
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void *p = std::aligned_alloc(a, rounded ? rounded : a)) {
        liveBytes += static_cast<long>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

namespace bench {
long allocation_count() { return newCount + maxhost_allocation_count(); }
long live_bytes() { return liveBytes; }
} // namespace bench

void *operator new(std::size_t size) { return allocate(size); }
void *operator new[](std::size_t size) { return allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return operator new(size, std::nothrow);
}
void *operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void *operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { release(p); }
void operator delete(void *p, std::size_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t) noexcept { release(p); }
void operator delete(void *p, std::align_val_t) noexcept { release(p); }
void operator delete[](void *p, std::align_val_t) noexcept { release(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { release(p); }
