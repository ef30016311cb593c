// Audio on and off, and the computing of one vector: what the scheduler and the embedding
// interface call.
#pragma once

#include "ext.h"

namespace maxhost {

bool audioIsOn();
double audioSampleRate();
long audioVectorSize();
// The logical time at which vector `index` starts (audio on).
double vectorStartMs(long index);
// Vectors computed since audio started.
long vectorsComputed();
// Computes the next vector: the chain rebuilt first when the graph changed, then every perform
// routine in order, the probes and taps, the vector hooks. A start or stop asked for during
// the vector takes effect after it.
void computeVector();

} // namespace maxhost
