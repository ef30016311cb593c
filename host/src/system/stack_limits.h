// The bounds of the calling thread's stack, as each system tells them.
#pragma once

namespace maxhost {

// The lowest and highest address of the calling thread's stack (stacks grow down, from `high`);
// false when the system does not say.
bool currentStackLimits(char *&low, char *&high);

} // namespace maxhost
