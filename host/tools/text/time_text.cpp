/*
 * Writes millisecond values as text and builds the pending-clocks line with the same formatter.
 */
#include "text/time_text.h"

#include <charconv>

#include "maxhost/host.h"

namespace maxhost_tool {

std::string formatMs(double ms) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, ms);
    // to_chars writes no terminating NUL, so its end pointer sets the length.
    return std::string(buf, result.ptr);
}

std::string pendingClocksLine() {
    double next = 0;
    const long n = maxhost_pending_clocks(&next);
    if (n == 0)
        return std::string();
    return "pending: " + std::to_string(n) + " clocks, next at " + formatMs(next) + " ms";
}

} // namespace maxhost_tool
