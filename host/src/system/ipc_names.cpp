// Checking the names of semaphores and shared memory blocks (see ipc_names.h).
#include "system/ipc_names.h"

#include <cstring>

namespace maxhost {

std::string ipcName(const char *name) {
    if (!name)
        return {};
    const char *rest = name[0] == '/' ? name + 1 : name;
    // 250 leaves room under NAME_MAX (255) for the "sem." prefix Linux adds to semaphores.
    const size_t length = std::strlen(rest);
    if (length == 0 || length > 250 || std::strchr(rest, '/'))
        return {};
    return std::string("/") + rest;
}

} // namespace maxhost
