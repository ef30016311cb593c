// The signal graph as the chain's compiler sees it: the objects that take part, the signal
// cords between them, and the order they run in (each after every object that feeds it).
#pragma once

#include "ext.h"
#include "z_dsp.h"

#include <cstddef>
#include <vector>

namespace maxhost {
struct OutletObject;
}

namespace maxhost {

struct SignalSource {
    int node;   // the feeding object, in SignalGraphRecord::nodes
    int outlet; // which of its signal outlets (0 is its leftmost signal outlet)
};

struct SignalObjectRecord;

struct SignalOutletInfo {
    maxhost::OutletObject *outlet;
    long index;        // its place among all the object's outlets
    bool multichannel; // made as "multichannelsignal"
    long plainReads;   // cords into inlets of the chain that take the first channel only
    long mcReads;      // cords into inlets of the chain that take every channel
    long channels;     // set when the chain is compiled
    // Read by the probe or tap of a subpatcher's outlet it reaches through signal passages.
    bool passageWatched = false;
};

struct SignalInletInfo {
    size_t first = 0; // what feeds it: SignalGraphRecord::sources[first, first + count)
    int count = 0;
    long channels = 1; // set when the chain is compiled
};

// A part of one of the graph's flat arrays: a node's outlets, inlets or the nodes it feeds.
template <class T>
class NodeRange {
public:
    T *begin() const { return first_; }
    T *end() const { return first_ + count_; }
    size_t size() const { return count_; }
    T &operator[](size_t i) const { return first_[i]; }
    void set(T *first, size_t count) {
        first_ = first;
        count_ = count;
    }

private:
    T *first_ = nullptr;
    size_t count_ = 0;
};

// What a node has of its own lies in flat arrays of the graph's, node after node: a graph of
// 100 000 nodes is a few contiguous blocks, not several hundred thousand small ones.
struct SignalNode {
    SignalObjectRecord *record = nullptr; // its node number is kept there while compiling
    t_pxobject *px = nullptr;
    t_object *x = nullptr;
    method dsp64 = nullptr;
    NodeRange<SignalOutletInfo> outlets; // its signal outlets, left to right
    NodeRange<SignalInletInfo> inlets;   // its signal inlets
    NodeRange<int> next;                 // the objects it feeds (one entry per cord)
    // Z_MC_INLETS as the chain was compiled (read once, before the dsp64 calls).
    bool mcInlets = false;
    size_t firstChannel = 0; // where its outlets' channels start among all nodes'
};

struct SignalWatch;

// A probed or tapped outlet that a signal reaches only through signal passages (a subpatcher's
// outlet): it sees the sum of what reaches it, as the flat patch's cords would carry.
struct PassageWatchRecord {
    SignalWatch *watch;
    std::vector<SignalSource> sources; // one per way a signal reaches it
};

struct SignalGraphRecord {
    SignalGraphRecord() = default;
    // The nodes point into the arrays below, which a move keeps and a copy would not.
    SignalGraphRecord(SignalGraphRecord &&) = default;
    SignalGraphRecord &operator=(SignalGraphRecord &&) = default;
    SignalGraphRecord(const SignalGraphRecord &) = delete;
    SignalGraphRecord &operator=(const SignalGraphRecord &) = delete;

    std::vector<SignalNode> nodes;
    std::vector<SignalOutletInfo> outletInfo; // every node's outlets, node after node
    std::vector<SignalInletInfo> inletInfo;   // every node's inlets
    std::vector<int> nextNodes;               // what every node feeds
    std::vector<SignalSource> sources;        // every inlet's, inlet after inlet
    std::vector<int> order;                   // the nodes in the order they run
    std::vector<PassageWatchRecord> passageWatches;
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
