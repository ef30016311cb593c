// Every allocation of the executable, of libmaxhost and of the loaded externals: operator new
// through the replacement the benchmark links (tests/support/replaced_operator_new.cpp; the
// executable exports it, so the dynamic loader binds the modules' calls to it) and the host's
// sysmem blocks.
#include "allocation_count.h"

#include "maxhost/host.h"
#include "replaced_operator_new.h"

namespace bench {
long allocation_count() {
    return replaced_new::AllocationCount() + maxhost_allocation_count();
}
long live_bytes() {
    return replaced_new::LiveBytes();
}
} // namespace bench
