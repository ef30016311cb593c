// The record behind t_binbuf, shared by the binbuf and preset files.
#pragma once

#include "ext.h"

#include <vector>

namespace hostdata {

struct BinbufImpl {
    std::vector<std::vector<t_atom>> lines;
    std::vector<t_atom> flat; // what binbuf_getatoms hands out, rebuilt after a change
    bool flatValid = false;
};

bool is_binbuf(const void *x);

// The binbuf's record, or NULL when x is not a binbuf.
BinbufImpl *binbuf_impl(void *x);

} // namespace hostdata

struct maxhost_binbuf {
    t_object ob;
    hostdata::BinbufImpl *impl;
};
