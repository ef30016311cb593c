// The calling thread's stack bounds: pthread's attributes on Linux, its own calls on macOS,
// GetCurrentThreadStackLimits on Windows.
#include "system/stack_limits.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

#include <cstddef>

namespace maxhost {

// Callers must check the result before using either bound: on false, the Windows and Linux
// branches leave both untouched, while the macOS one has already assigned them.
bool currentStackLimits(char *&low, char *&high) {
#if defined(_WIN32)
    ULONG_PTR lowest = 0, highest = 0;
    GetCurrentThreadStackLimits(&lowest, &highest);
    // The call returns no status, so the range itself is checked.
    if (lowest == 0 || highest <= lowest)
        return false;
    low = reinterpret_cast<char *>(lowest);
    high = reinterpret_cast<char *>(highest);
    return true;
#elif defined(__APPLE__)
    // This call answers the high end, so the low one is found by subtracting the size.
    high = static_cast<char *>(pthread_get_stackaddr_np(pthread_self()));
    low = high - pthread_get_stacksize_np(pthread_self());
    return high != nullptr;
#else
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return false;
    void *base = nullptr;
    std::size_t size = 0;
    const int err = pthread_attr_getstack(&attr, &base, &size);
    // Destroyed before the error check, so that both outcomes release what pthread_getattr_np put
    // in attr.
    pthread_attr_destroy(&attr);
    if (err != 0 || !base)
        return false;
    low = static_cast<char *>(base);
    // Here base is the lowest address: base 0x10000 and size 0x8000 give high 0x18000, one past
    // the last byte.
    high = low + size;
    return true;
#endif
}

} // namespace maxhost
