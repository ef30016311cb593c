// What memory.cpp tells the other rooms: whether the next allocation is one that a
// fault-injection test asked to fail.
#pragma once

namespace maxhost {

// True when this is the allocation that maxhost_fail_allocation_after chose to fail; each call
// counts one allocation toward it.
bool allocationShouldFail();

} // namespace maxhost
