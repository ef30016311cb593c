#include "vortadsp/ConsoleLog.h"

#include <cstdlib>
#include <string>

#include "Platform.h"

namespace vortadsp {

namespace {

// Reporting may not fail silently: say so with the one call that needs nothing
// more, and end the process.
[[noreturn]] void EndAfterFailedEntry() {
    static const char kLastWords[] = "vortadsp: a system-log entry could not be written\n";
    platform::WriteToStandardError(kLastWords, sizeof(kLastWords) - 1);
    std::exit(EXIT_FAILURE);
}

} // namespace

void ConsoleLog::Print(const std::ostringstream &text) noexcept {
    try {
        platform::WriteSystemLogEntry(text.str());
    } catch (...) {
        EndAfterFailedEntry();
    }
}

void ConsoleLog::Print(const String &text) noexcept {
    try {
        std::ostringstream entry;
        entry << text.C_Str() << '\n';
        Print(entry);
    } catch (...) {
        EndAfterFailedEntry();
    }
}

} // namespace vortadsp
