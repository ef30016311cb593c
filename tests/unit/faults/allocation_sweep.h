// Runs an operation on a fresh patch once for every allocation it makes, making that one
// allocation fail, and checks each run against the run with no failure.
#pragma once

#include "allocation_faults.h"
#include "rename_patch.h"

#include <string>
#include <vector>

namespace faults {

struct Operation {
    const char *name;
    void (*prepare)(RenamePatch &); // before the failure is armed; may be null
    void (*act)(RenamePatch &);     // with the failure armed
};

struct Outcome {
    std::string before; // the state before act
    std::string state;  // the state after act, and what act handed back
    std::vector<std::string> messages;
    std::string escaped; // what an exception out of the host call said, if one got out
    bool reported = false;
    bool fired = false; // whether the armed allocation happened
    long leaked = 0;    // host objects alive after the patch is gone, beyond those before it
};

// n == 0 runs with no failure.
Outcome RunOnce(const Operation &op, Allocator which, long n);

// For n = 1, 2, ... until the operation no longer reaches its nth allocation: no exception
// leaves the host call and no host object is left behind; a run whose outcome differs from
// the run without failure has reported an error and left every object's state and the files
// as they were before or as the run without failure left them. (What it sent may be less than
// the run without failure sent, as a dump that left out an attribute it could not read: that
// is reported, and the receiving object's state is held to the same rule.) Answers the number
// of allocations swept.
long CheckEveryFailure(const Operation &op, Allocator which);

} // namespace faults
