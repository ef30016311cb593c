/*
 * The second field of statm is resident pages, so the page size turns it into bytes.
 */
#include "memory_use.h"

#include "maxhost/host.h"

#include <unistd.h>

#include <fstream>

MemoryUse MeasureMemory() {
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return MemoryUse{resident * sysconf(_SC_PAGESIZE), maxhost_live_object_count()};
}
