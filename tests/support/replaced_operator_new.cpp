/*
 * Routes the global allocation operators through a few helpers that keep plain counters. An
 * allocation first passes the failure check, then takes its block from the C library and adds the
 * block's real size to the live total; a release subtracts that size and frees. The helpers report
 * failure as null, which the throwing forms turn into an exception and the nothrow forms hand on.
 */
#include "replaced_operator_new.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

long allocationCount = 0;
long liveBytes = 0;
long failureCountdown = 0; // 0: no failure armed
bool failureHappened = false;
int pauses = 0;
void (*failureObserver)() = nullptr;

// Counts the call even when paused or about to fail. The short-circuit order matters: the
// countdown drops only when armed and not paused. Armed with 3, two calls take it to 2 and 1 and
// succeed, the third takes it to 0 and fails, and later calls stop at the zero test.
bool ShouldFail() {
    ++allocationCount;
    if (pauses > 0 || failureCountdown <= 0 || --failureCountdown > 0)
        return false;
    failureHappened = true;
    // The countdown is already 0 here, so an observer that itself allocates is not failed in turn.
    if (failureObserver)
        failureObserver();
    return true;
}

// Windows has no malloc_usable_size, and aligned blocks of its own that free cannot take.
std::size_t UsableSize(void *p) {
#ifdef _WIN32
    return _msize(p);
#else
    return malloc_usable_size(p);
#endif
}

void *Held(void *p) {
    if (p)
        liveBytes += static_cast<long>(UsableSize(p));
    return p;
}

// Null when made to fail or out of memory.
void *Allocate(std::size_t size) {
    if (ShouldFail())
        return nullptr;
    // malloc may answer null for zero bytes, which would pass for running out of memory.
    return Held(std::malloc(size ? size : 1));
}

void *AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (ShouldFail())
        return nullptr;
    const std::size_t a = static_cast<std::size_t>(alignment);
    // Size 20 with alignment 16 gives 35 / 16 * 16 = 32; size 0 stays 0, so one whole alignment is
    // requested below.
    const std::size_t rounded = (size + a - 1) / a * a; // aligned_alloc wants a multiple
#ifdef _WIN32
    // An aligned block inside a plain one, the plain one's address kept just before it: the
    // C runtime mingw links by default cannot tell an aligned block's size.
    void *raw = Held(std::malloc((rounded ? rounded : a) + a + sizeof(void *)));
    if (!raw)
        return nullptr;
    const std::size_t start = reinterpret_cast<std::size_t>(raw) + sizeof(void *);
    // With raw at 1000, 8-byte pointers and alignment 64, start is 1008 and the block begins at
    // 1024, leaving the slot at 1016 for raw.
    void **aligned = reinterpret_cast<void **>((start + a - 1) / a * a);
    aligned[-1] = raw;
    return aligned;
#else
    return Held(std::aligned_alloc(a, rounded ? rounded : a));
#endif
}

void *OrThrow(void *p) {
    if (!p)
        throw std::bad_alloc();
    return p;
}

void Release(void *p) {
    // The size must be read before the block is freed.
    if (p)
        liveBytes -= static_cast<long>(UsableSize(p));
    std::free(p);
}

void ReleaseAligned(void *p, std::align_val_t alignment) {
#ifdef _WIN32
    (void)alignment;
    if (p)
        Release(static_cast<void **>(p)[-1]);
#else
    (void)alignment;
    Release(p);
#endif
}

} // namespace

namespace replaced_new {

long AllocationCount() {
    return allocationCount;
}
long LiveBytes() {
    return liveBytes;
}

void FailAt(long n) {
    failureCountdown = n;
    failureHappened = false;
}

bool StopFailing() {
    // The answer stays readable until the next FailAt clears it.
    failureCountdown = 0;
    return failureHappened;
}

void PauseFailures() {
    ++pauses;
}
void ResumeFailures() {
    --pauses;
}
void OnFailure(void (*observer)()) {
    failureObserver = observer;
}

} // namespace replaced_new

void *operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void *operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    return Allocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return Allocate(size);
}
void *operator new(std::size_t size, std::align_val_t a) {
    return OrThrow(AllocateAligned(size, a));
}
void *operator new[](std::size_t size, std::align_val_t a) {
    return OrThrow(AllocateAligned(size, a));
}
void *operator new(std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept {
    return AllocateAligned(size, a);
}
void *operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t &) noexcept {
    return AllocateAligned(size, a);
}
void operator delete(void *p) noexcept {
    Release(p);
}
void operator delete[](void *p) noexcept {
    Release(p);
}
// The size passed in is ignored, because the total uses the C library's own figure.
void operator delete(void *p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void *p, std::align_val_t a) noexcept {
    ReleaseAligned(p, a);
}
void operator delete[](void *p, std::align_val_t a) noexcept {
    ReleaseAligned(p, a);
}
void operator delete(void *p, std::size_t, std::align_val_t a) noexcept {
    ReleaseAligned(p, a);
}
void operator delete[](void *p, std::size_t, std::align_val_t a) noexcept {
    ReleaseAligned(p, a);
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
    Release(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept {
    Release(p);
}
void operator delete(void *p, std::align_val_t a, const std::nothrow_t &) noexcept {
    ReleaseAligned(p, a);
}
void operator delete[](void *p, std::align_val_t a, const std::nothrow_t &) noexcept {
    ReleaseAligned(p, a);
}
