#include "patch/memory_estimate.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/resource.h>

namespace maxhost_tool {

namespace {

// A "Name: N kB" line of /proc/meminfo or /proc/self/status, in bytes; 0 when absent.
std::uint64_t kilobytesEntry(const char *file, const std::string &name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, name.size(), name) == 0) {
            std::istringstream fields(line.substr(name.size()));
            std::uint64_t kb = 0;
            fields >> kb;
            return kb * 1024;
        }
    return 0;
}

std::uint64_t roomUnder(int resource, std::uint64_t used) {
    struct rlimit limit;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t cap = limit.rlim_cur;
    return cap > used ? cap - used : 0;
}

std::string megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

} // namespace

std::uint64_t availableMemory() {
    std::uint64_t room = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t system = kilobytesEntry("/proc/meminfo", "MemAvailable:") +
                                 kilobytesEntry("/proc/meminfo", "SwapFree:");
    if (system > 0)
        room = system;
    room = std::min(room, roomUnder(RLIMIT_AS, kilobytesEntry("/proc/self/status", "VmSize:")));
    room = std::min(room, roomUnder(RLIMIT_DATA, kilobytesEntry("/proc/self/status", "VmData:")));
    return room;
}

std::string memoryRefusal(const struct stat &st) {
    if (!S_ISREG(st.st_mode) || st.st_size <= 0)
        return "";
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t room = availableMemory();
    const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t need = size > most / kBytesPerFileByte ? most : size * kBytesPerFileByte;
    if (need <= room)
        return "";
    return "too large for memory: opening a file of " + megabytes(size) + " takes about " +
           megabytes(need) + ", and " + megabytes(room) + " is available";
}

} // namespace maxhost_tool
