// The names of semaphores and shared memory blocks: one component, checked before the system
// sees it, so a name that came from a patch or a message cannot reach another path.
#pragma once

#include <string>

namespace maxhost {

// The name as the system wants it (one leading '/'), or "" when NAME is refused: null, empty,
// a '/' anywhere but the start, or longer than the system's limit for such names.
std::string ipcName(const char *name);

} // namespace maxhost
