// A counting operator new that replaces the standard one for the whole test program; the
// external loaded into it resolves operator new to this one as well.
#include "allocation_faults.h"

#include "maxhost/host.h"

#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>
#include <new>

namespace faults {

namespace {

Allocator armedKind = Allocator::Standard;
long standardCountdown = 0; // 0: off
bool standardFired = false;
long hostArmedAt = 0;       // the n given to the host, 0: off
int pauses = 0;

// FAULTS_BACKTRACE=1 in the environment prints where each failing allocation was asked for.
void PrintWhere() {
    static const bool wanted = std::getenv("FAULTS_BACKTRACE") != nullptr;
    if (!wanted) return;
    void *frames[32];
    const int n = backtrace(frames, 32);
    backtrace_symbols_fd(frames, n, 2);
    write(2, "--\n", 3);
}

bool StandardShouldFail() {
    if (pauses > 0 || standardCountdown <= 0) return false;
    if (--standardCountdown > 0) return false;
    standardFired = true;
    PrintWhere();
    return true;
}

// The host's switch turns itself off when it fires. Whether it did shows in the allocations
// after: with the switch still on, one of the next n host allocations fails.
bool HostFired(long n) {
    for (long i = 0; i < n; ++i) {
        void *p = sysmem_newptr(1);
        if (!p) return false;
        sysmem_freeptr(p);
    }
    maxhost_fail_allocation_after(0);
    return true;
}

void *Allocate(std::size_t size) {
    if (StandardShouldFail()) return nullptr;
    return std::malloc(size ? size : 1);
}

void *AllocateOrThrow(std::size_t size) {
    void *p = Allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void *AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (StandardShouldFail()) return nullptr;
    const std::size_t a = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

} // namespace

const char *AllocatorName(Allocator which) { return which == Allocator::Standard ? "operator new" : "host"; }

void Arm(Allocator which, long n) {
    armedKind = which;
    standardFired = false;
    hostArmedAt = 0;
    if (which == Allocator::Standard) {
        standardCountdown = n;
    } else {
        hostArmedAt = n;
        maxhost_fail_allocation_after(n);
    }
}

bool Disarm() {
    if (armedKind == Allocator::Standard) {
        standardCountdown = 0;
        return standardFired;
    }
    const long n = hostArmedAt;
    hostArmedAt = 0;
    return n > 0 && HostFired(n);
}

// The test's bookkeeping allocates with operator new only, so the host's countdown needs no
// pause.
Unarmed::Unarmed() { ++pauses; }

Unarmed::~Unarmed() { --pauses; }

} // namespace faults

void *operator new(std::size_t size) { return faults::AllocateOrThrow(size); }
void *operator new[](std::size_t size) { return faults::AllocateOrThrow(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return faults::Allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return faults::Allocate(size); }
void *operator new(std::size_t size, std::align_val_t a) {
    void *p = faults::AllocateAligned(size, a);
    if (!p) throw std::bad_alloc();
    return p;
}
void *operator new[](std::size_t size, std::align_val_t a) {
    void *p = faults::AllocateAligned(size, a);
    if (!p) throw std::bad_alloc();
    return p;
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
