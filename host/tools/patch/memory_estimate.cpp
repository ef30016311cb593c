#include "patch/memory_estimate.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace maxhost_tool {

namespace {

#ifndef _WIN32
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
#endif

// Rounded up, so that 1 byte reads "1 MB" and not "0 MB".
std::string megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

} // namespace

#ifdef _WIN32
// Windows has no overcommit: memory is committed against physical memory plus the page file,
// and what may still be committed is the system's answer (ullAvailPageFile), as MemAvailable
// plus SwapFree is on Linux. The address space left stands for RLIMIT_AS, and a job object's
// limit on the process's commit (GetProcessMemoryInfo's PrivateUsage against it) for
// RLIMIT_DATA.
std::uint64_t availableMemory() {
    std::uint64_t room = std::numeric_limits<std::uint64_t>::max();
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) {
        room = std::min<std::uint64_t>(room, status.ullAvailPageFile);
        room = std::min<std::uint64_t>(room, status.ullAvailVirtual);
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job;
    PROCESS_MEMORY_COUNTERS_EX counters;
    counters.cb = sizeof counters;
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job,
                                  nullptr) &&
        (job.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) &&
        GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS *>(&counters),
                             sizeof counters)) {
        const std::uint64_t cap = job.ProcessMemoryLimit, used = counters.PrivateUsage;
        room = std::min(room, cap > used ? cap - used : 0);
    }
    return room;
}
#else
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
#endif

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
