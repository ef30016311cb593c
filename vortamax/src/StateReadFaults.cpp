#include "vortamax/StateReadFaults.h"

namespace vortamax {

namespace {
// The host runs every service on its one main thread, so a plain counter does.
unsigned long faults = 0;
} // namespace

void NoteStateReadFault() {
    ++faults;
}

unsigned long StateReadFaultCount() {
    return faults;
}

} // namespace vortamax
