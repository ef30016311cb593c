// Where the scheduler finds the audio side (set by the audio room when audio first starts):
// with none, time advances from event to event only.
#include "time/scheduler_internal.h"

namespace maxhost {

namespace {
const VectorClock *vectorClock = nullptr;
}

void setVectorClock(const VectorClock *clock) {
    vectorClock = clock;
}

bool nextVectorStart(double *ms) {
    if (!vectorClock || !*vectorClock->on)
        return false;
    *ms = *vectorClock->nextVectorStartMs;
    return true;
}

void computeAudioVector() {
    if (vectorClock)
        vectorClock->computeVector();
}

long audioEpoch() {
    return vectorClock ? *vectorClock->epoch : 0;
}

void holdVectorFloatMode(bool hold) {
    if (vectorClock)
        vectorClock->holdFloatMode(hold);
}

void releaseVectorFloatMode() {
    if (vectorClock)
        vectorClock->releaseFloatMode();
}

} // namespace maxhost
