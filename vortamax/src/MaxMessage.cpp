// Growing outgoing messages past their inline room; the rest is inline in the header.
#include "vortamax/MaxMessage.h"

#include <cstring>

namespace vortamax {

void MaxMessage::Reserve(unsigned long capacity) {
    if (capacity <= capacity_)
        return;
    t_atom *block = new t_atom[capacity];
    if (count_ > 0)
        std::memcpy(block, atoms_, sizeof(t_atom) * count_);
    if (atoms_ != inline_)
        delete[] atoms_;
    atoms_ = block;
    capacity_ = capacity;
}

void MaxMessage::Grow(unsigned long extra) {
    const unsigned long needed = count_ + extra;
    if (needed <= capacity_)
        return;
    Reserve(needed > 2 * capacity_ ? needed : 2 * capacity_);
}

} // namespace vortamax
