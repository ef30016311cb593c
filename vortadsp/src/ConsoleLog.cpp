#include "vortadsp/ConsoleLog.h"

#include <syslog.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vortadsp
{

namespace
{

// Reporting may not fail silently: say so with the one call that needs nothing
// more, and end the process.
[[noreturn]] void EndAfterFailedEntry()
{
    static const char kLastWords[] = "vortadsp: a system-log entry could not be written\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, kLastWords, sizeof(kLastWords) - 1);
    std::exit(EXIT_FAILURE);
}

} // namespace

void ConsoleLog::Print(const std::ostringstream& text) noexcept
{
    try
    {
        const std::string entry = text.str();
        // Opened and closed around every entry: nothing is kept between calls.
        openlog("vortadsp", LOG_PID | LOG_CONS | LOG_NDELAY | LOG_PERROR, LOG_USER);
        setlogmask(LOG_UPTO(LOG_NOTICE));
        syslog(LOG_NOTICE, "%s", entry.c_str());
        closelog();
    }
    catch (...)
    {
        EndAfterFailedEntry();
    }
}

void ConsoleLog::Print(const String& text) noexcept
{
    try
    {
        std::ostringstream entry;
        entry << text.C_Str() << '\n';
        Print(entry);
    }
    catch (...)
    {
        EndAfterFailedEntry();
    }
}

} // namespace vortadsp
