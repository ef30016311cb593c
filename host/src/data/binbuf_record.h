// The record behind t_binbuf, shared by the binbuf and preset files.
#pragma once

#include "ext.h"

#include <vector>

namespace maxhost {

struct BinbufRecord {
    std::vector<std::vector<t_atom>> lines;
    // The last line has no semicolon yet (binbuf_append and binbuf_set leave it so): the next
    // atoms join it and the flat form ends without an A_SEMI.
    bool lastLineOpen = false;
    std::vector<t_atom> flat; // what binbuf_getatoms hands out, rebuilt after a change
    bool flatValid = false;
};

bool isBinbuf(const void *x);

// The binbuf's record, or NULL when x is not a binbuf.
BinbufRecord *binbufRecord(void *x);

// The t_object-headed binbuf that externals hold, its record behind it.
struct BinbufObject {
    t_object ob;
    BinbufRecord *record;
};

} // namespace maxhost
