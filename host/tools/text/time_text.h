// Logical times as the host's output lines write them.
#ifndef MAXHOST_TOOL_TIME_TEXT_H
#define MAXHOST_TOOL_TIME_TEXT_H

#include <string>

namespace maxhost_tool {

// Milliseconds as the shortest text that reads back as the same double, with no '.' added:
// "0", "1000", "12.5".
std::string formatMs(double ms);

// "pending: N clocks, next at T ms", or empty when no clock is set.
std::string pendingClocksLine();

} // namespace maxhost_tool

#endif
