// The compiled signal chain: the perform routines in the order they run, the vectors they read
// and write, and the outlets whose vectors are handed to probes and taps after each vector.
#pragma once

#include "ext.h"
#include "z_dsp.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace maxhost {

struct SignalWatch;

// One call of the chain: a perform routine of an object, or one of the host's own steps (a
// sum of cords into one inlet, zeros for an object that added nothing), which take the same
// form with x null.
struct ChainItem {
    t_perfroutine64 fn;
    t_object *x;
    double **ins;
    long numins;
    double **outs;
    long numouts;
    long flags;
    void *userparam;
};

struct WatchFeed {
    SignalWatch *watch;
    const double *samples;
};

struct AlignedFree {
    void operator()(double *p) const;
};

struct ChainRecord {
    long vectorSize = 0;
    std::vector<ChainItem> items;
    // The ins and outs arrays of the items, one after the other.
    std::vector<double *> pointers;
    // Every vector of the chain in one block; the first is the zeros of unfed inlets.
    std::unique_ptr<double[], AlignedFree> memory;
    double *zero = nullptr;
    std::vector<WatchFeed> feeds;
    // Set in the record of every object whose dsp64 method the chain called
    // (sys_getdspobjdspstate).
    unsigned long id = 0;
    // The objects that added perform routines.
    long performers = 0;
};

// Compiles the chain of every signal object alive for that vector size and sample rate,
// calling each object's dsp64 method with dsp64 as the chain object. Problems (loops, 32-bit
// objects, cords into inlets that take no signal) are posted; the chain runs without what they
// leave out. Throws std::bad_alloc.
std::unique_ptr<ChainRecord> compileChain(t_object *dsp64, long vectorSize, double sampleRate);

// A perform routine as a dsp64 method adds it.
struct PerformRoutine {
    t_object *x;
    t_perfroutine64 fn;
    long flags;
    void *userparam;
};
// During a dsp64 call: how many routines the object being compiled has added so far, and the
// routines added from `from` on, taken out of its list (the mc. wrapper runs its copies'
// routines itself).
size_t addedRoutineCount();
std::vector<PerformRoutine> takeAddedRoutines(size_t from);

// Called by the dsp64 object during compileChain.
void addPerformRoutine(t_object *x, t_perfroutine64 fn, long flags, void *userparam);
long inputChannelsOf(t_object *x, long inlet);
long outputChannelsOf(t_object *x, long outlet);

} // namespace maxhost
