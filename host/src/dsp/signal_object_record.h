// What the host keeps for each signal object (one that called dsp_setup) and for each signal
// outlet, beside the platform's t_pxobject fields.
#pragma once

#include "ext.h"
#include "z_dsp.h"

#include <utility>
#include <vector>

namespace maxhost {
struct OutletObject;
}

namespace maxhost {

enum class SignalOutletKind : char { Signal = 1, Multichannel = 2 };

struct SignalObjectRecord {
    t_pxobject *x = nullptr;
    // When the object was set up: the chain's order among objects that do not feed each other.
    unsigned long serial = 0;
    // The proxies of signal inlets 1 and up (the leftmost inlet is the object's own).
    std::vector<t_object *> proxies;
    // Its class, and its signal outlets in the order they were made: what the chain's compiler
    // reads of the object without a search of the host's tables.
    t_class *cls = nullptr;
    std::vector<std::pair<maxhost::OutletObject *, SignalOutletKind>> signalOutlets;
    // One of the copies an mc. wrapper runs itself: not a node of the chain of its own.
    bool wrapped = false;
    // Its place in the registry's order of setup.
    size_t place = 0;
    // While a chain is compiled, its node there (-1: none); once compiled, the chain it runs in.
    int node = -1;
    unsigned long chain = 0;
};

} // namespace maxhost
