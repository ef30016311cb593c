// Probes and taps of signal outlets: what leaves a watched outlet is handed here after each
// vector. Only watched outlets cost anything; the chain keeps their buffers for the whole
// vector so that they can be read at its end.
#pragma once

#include "maxhost/host.h"

#include <vector>

namespace maxhost {
struct OutletObject;
}

namespace maxhost {

struct SignalTap {
    maxhost_signal_tap_fn fn;
    void *ctx;
};

// The samples kept for one outlet (a ring of the probe's size; empty when it has no probe) and
// the taps that see its vectors.
struct SignalWatch {
    std::vector<double> ring;
    size_t next = 0;   // where the next sample goes
    size_t filled = 0; // samples kept so far, up to ring.size()
    std::vector<SignalTap> taps;
    // Takes one vector: into the ring, then to each tap. No allocation.
    void feed(const double *samples, long count);
};

// The watch of o, or null when o has no probe or tap.
SignalWatch *watchOf(const maxhost::OutletObject *o);
// Around the end-of-vector feeding of the watches: a tap taken off meanwhile is swept out at
// the end (taps feeding themselves off is safe).
void beginFeedingWatches();
void endFeedingWatches();
// o is freed: each tap hears it, and the watch goes.
void forgetProbesOf(maxhost::OutletObject *o);

} // namespace maxhost
