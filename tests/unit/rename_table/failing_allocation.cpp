// Replaces the global operator new and delete of the test executables.
#include "failing_allocation.h"

#include <cstdlib>
#include <new>

namespace {
long untilFailure = 0; // 0: never fail
bool failed = false;
} // namespace

// Calling it again restarts the count and forgets any earlier failure.
void FailAllocation(long n) {
    untilFailure = n;
    failed = false;
}

bool StopFailing() {
    untilFailure = 0;
    return failed;
}

void *operator new(std::size_t size) {
    // With n = 3 the counter goes 3, 2, 1 and the third call throws at 0. It then rests at 0, so
    // the first test turns later calls away from the countdown.
    if (untilFailure > 0 && --untilFailure == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory, so one byte is asked for.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
