// The signal graph as the chain's compiler sees it: the objects that take part, the signal
// cords between them, and the order they run in (each after every object that feeds it).
#pragma once

#include "ext.h"
#include "z_dsp.h"

#include <unordered_map>
#include <vector>

struct maxhost_outlet;

namespace maxhost {

struct SignalSource {
    int node;   // the feeding object, in SignalGraphRecord::nodes
    int outlet; // which of its signal outlets (0 is its leftmost signal outlet)
};

struct SignalNode {
    t_pxobject *px = nullptr;
    t_object *x = nullptr;
    method dsp64 = nullptr;
    // The object's signal outlets, left to right, and their places among all its outlets.
    std::vector<maxhost_outlet *> outlets;
    std::vector<long> outletIndex;
    std::vector<char> outletMultichannel;
    // What feeds each signal inlet.
    std::vector<std::vector<SignalSource>> inlets;
    // Whether any cord leads from each signal outlet to an object of the chain.
    std::vector<char> outletFeeds;
    std::vector<int> next; // the objects this one feeds (one entry per cord)
    // Channels of each signal inlet and outlet, set when the chain is compiled.
    std::vector<long> inChannels;
    std::vector<long> outChannels;
};

struct SignalGraphRecord {
    std::vector<SignalNode> nodes;
    std::unordered_map<const t_object *, int> byObject;
    std::vector<int> order; // the nodes in the order they run
};

// The graph of every signal object alive that has a dsp64 method. An object with only a
// 32-bit "dsp" method and the objects of a signal loop are left out, with an error naming the
// boxes; what they fed is fed zeros. Throws std::bad_alloc.
// Each problem is reported once while audio is on, however often the chain is rebuilt; a new
// start of audio forgets what was reported.
SignalGraphRecord buildSignalGraph();
void forgetChainReports();

} // namespace maxhost
