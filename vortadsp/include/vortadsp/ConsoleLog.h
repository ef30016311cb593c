#pragma once

#include <sstream>

#include "vortadsp/String.h"

namespace vortadsp {

/// The library's system-log channel: entries go under the identity "vortadsp"
/// with the process id, are copied to standard error, and fall back to the
/// console when the log cannot be reached.
///
/// Reporting may not fail silently: if writing an entry fails, the process ends
/// with status 1.
class ConsoleLog {
public:
    /// One entry with the stream's text, line ends included.
    static void Print(const std::ostringstream &text) noexcept;
    /// The text followed by a line end, as one entry.
    static void Print(const String &text) noexcept;
};

} // namespace vortadsp
