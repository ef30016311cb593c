// The system services of Platform.h on Linux and macOS.
#include "../Platform.h"

#include <execinfo.h>
#include <pwd.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace vortadsp {
namespace platform {

// A single attempt: a partial or failed write is neither retried nor reported.
void WriteToStandardError(const char *text, std::size_t length) noexcept {
    [[maybe_unused]] const auto written = write(STDERR_FILENO, text, length);
}

void WriteSystemLogEntry(const std::string &entry) {
    // Opened and closed around every entry: nothing is kept between calls.
    openlog("vortadsp", LOG_PID | LOG_CONS | LOG_NDELAY | LOG_PERROR, LOG_USER);
    setlogmask(LOG_UPTO(LOG_NOTICE));
    // The fixed "%s" keeps percent signs inside the entry from being read as conversions.
    syslog(LOG_NOTICE, "%s", entry.c_str());
    closelog();
}

int CaptureFrames(void **addresses, int capacity) {
    return backtrace(addresses, capacity);
}

std::vector<std::string> DescribeFrames(void *const *addresses, int count) {
    // backtrace_symbols returns one allocated block holding both the pointers and their texts, so
    // a single free releases everything. The lines are copied into strings before that happens.
    std::unique_ptr<char *, decltype(&std::free)> lines(backtrace_symbols(addresses, count),
                                                        &std::free);
    if (lines == nullptr) {
        return {};
    }
    return std::vector<std::string>(lines.get(), lines.get() + count);
}

bool HomeFolderOfUser(const std::string &user, std::string &home) {
    const passwd *const entry = getpwnam(user.c_str());
    if (entry == nullptr || entry->pw_dir == nullptr) {
        return false;
    }
    // The entry belongs to the C library and a later lookup may overwrite it, so the folder is
    // copied out at once.
    home = entry->pw_dir;
    return true;
}

bool WorkingDirectory(char *buffer, std::size_t size) {
    return getcwd(buffer, size) != nullptr;
}

} // namespace platform
} // namespace vortadsp
