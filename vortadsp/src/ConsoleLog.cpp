#include "vortadsp/ConsoleLog.h"

#include <syslog.h>

#include <cstdlib>
#include <string>

namespace vortadsp
{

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
        // Reporting may not fail silently.
        std::exit(EXIT_FAILURE);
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
        std::exit(EXIT_FAILURE);
    }
}

} // namespace vortadsp
