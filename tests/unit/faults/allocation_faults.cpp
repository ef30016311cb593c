// Failing allocations of either kind: operator new through the tests' replacement of it (which
// the external loaded into the program calls as well), the host's through its own switch.
#include "allocation_faults.h"

#include "maxhost/host.h"
#include "replaced_operator_new.h"

#include <cstdlib>
#include <execinfo.h>
#include <unistd.h>

namespace faults {

namespace {

Allocator armedKind = Allocator::Standard;
long hostArmedAt = 0; // the n given to the host, 0: off

// FAULTS_BACKTRACE=1 in the environment prints where each failing allocation was asked for.
void PrintWhere() {
    static const bool wanted = std::getenv("FAULTS_BACKTRACE") != nullptr;
    if (!wanted)
        return;
    void *frames[32];
    const int n = backtrace(frames, 32);
    backtrace_symbols_fd(frames, n, 2);
    write(2, "--\n", 3);
}

// The host's switch turns itself off when it fires. Whether it did shows in the allocations
// after: with the switch still on, one of the next n host allocations fails.
bool HostFired(long n) {
    for (long i = 0; i < n; ++i) {
        void *p = sysmem_newptr(1);
        if (!p)
            return false;
        sysmem_freeptr(p);
    }
    maxhost_fail_allocation_after(0);
    return true;
}

} // namespace

const char *AllocatorName(Allocator which) {
    return which == Allocator::Standard ? "operator new" : "host";
}

void Arm(Allocator which, long n) {
    armedKind = which;
    hostArmedAt = 0;
    replaced_new::StopFailing();
    if (which == Allocator::Standard) {
        replaced_new::OnFailure(PrintWhere);
        replaced_new::FailAt(n);
    } else {
        hostArmedAt = n;
        maxhost_fail_allocation_after(n);
    }
}

bool Disarm() {
    if (armedKind == Allocator::Standard)
        return replaced_new::StopFailing();
    const long n = hostArmedAt;
    hostArmedAt = 0;
    return n > 0 && HostFired(n);
}

// The test's bookkeeping allocates with operator new only, so the host's countdown needs no
// pause.
Unarmed::Unarmed() {
    replaced_new::PauseFailures();
}

Unarmed::~Unarmed() {
    replaced_new::ResumeFailures();
}

} // namespace faults
