// The signal graph as the chain's compiler sees it: the objects that take part, the signal
// cords between them, and the order they run in (each after every object that feeds it).
#pragma once

#include "ext.h"
#include "z_dsp.h"

#include <memory>
#include <memory_resource>
#include <vector>

struct maxhost_outlet;

namespace maxhost {

struct SignalSource {
    int node;   // the feeding object, in SignalGraphRecord::nodes
    int outlet; // which of its signal outlets (0 is its leftmost signal outlet)
};

struct SignalObjectRecord;

struct SignalOutletInfo {
    maxhost_outlet *outlet;
    long index;        // its place among all the object's outlets
    bool multichannel; // made as "multichannelsignal"
    long plainReads;   // cords into inlets of the chain that take the first channel only
    long mcReads;      // cords into inlets of the chain that take every channel
    long channels;     // set when the chain is compiled
};

struct SignalInletInfo {
    size_t first = 0; // what feeds it: SignalGraphRecord::sources[first, first + count)
    int count = 0;
    long channels = 1; // set when the chain is compiled
};

// A node's vectors come from one arena of the graph's, which frees them all at once: a graph
// of 100 000 nodes is not several hundred thousand separate blocks.
struct SignalNode {
    explicit SignalNode(std::pmr::memory_resource *arena)
        : outlets(arena), inlets(arena), next(arena) {}
    SignalObjectRecord *record = nullptr; // its node number is kept there while compiling
    t_pxobject *px = nullptr;
    t_object *x = nullptr;
    method dsp64 = nullptr;
    std::pmr::vector<SignalOutletInfo> outlets; // its signal outlets, left to right
    std::pmr::vector<SignalInletInfo> inlets;   // its signal inlets
    std::pmr::vector<int> next;                 // the objects it feeds (one entry per cord)
    // Z_MC_INLETS as the chain was compiled (read once, before the dsp64 calls).
    bool mcInlets = false;
    size_t firstChannel = 0; // where its outlets' channels start among all nodes'
};

struct SignalGraphRecord {
    // First, so that it outlives the nodes whose vectors it holds.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> arena =
        std::make_unique<std::pmr::monotonic_buffer_resource>();
    std::vector<SignalNode> nodes;
    std::vector<SignalSource> sources; // every inlet's, inlet after inlet
    std::vector<int> order;            // the nodes in the order they run
    const SignalSource *begin(const SignalInletInfo &in) const { return sources.data() + in.first; }
    const SignalSource *end(const SignalInletInfo &in) const {
        return sources.data() + in.first + in.count;
    }
};

// The graph of every signal object alive that has a dsp64 method. An object with only a
// 32-bit "dsp" method and the objects of a signal loop are left out, with an error naming the
// boxes; what they fed is fed zeros. Throws std::bad_alloc.
// Each problem is reported once while audio is on, however often the chain is rebuilt; a new
// start of audio forgets what was reported.
SignalGraphRecord buildSignalGraph();
// The node of x in the graph last built, or -1.
int nodeOf(const t_object *x);
void forgetChainReports();

} // namespace maxhost
