// What the host keeps for each signal object (one that called dsp_setup) and for each signal
// outlet, beside the platform's t_pxobject fields.
#pragma once

#include "ext.h"
#include "z_dsp.h"

#include <vector>

struct maxhost_outlet;

namespace maxhost {

struct SignalObjectRecord {
    t_pxobject *x = nullptr;
    // When the object was set up: the chain's order among objects that do not feed each other.
    unsigned long serial = 0;
    // The proxies of signal inlets 1 and up (the leftmost inlet is the object's own).
    std::vector<t_object *> proxies;
    // One of the copies an mc. wrapper runs itself: not a node of the chain of its own.
    bool wrapped = false;
    // Its place in the registry's order of setup.
    size_t place = 0;
    // While a chain is compiled, its node there (-1: none); once compiled, the chain it runs in.
    int node = -1;
    unsigned long chain = 0;
};

enum class SignalOutletKind : char { Signal = 1, Multichannel = 2 };

} // namespace maxhost
