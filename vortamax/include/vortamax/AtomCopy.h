// Copying the atoms of a message, for every class that builds one from another.
#ifndef VORTAMAX_ATOMCOPY_H
#define VORTAMAX_ATOMCOPY_H

#include "ext.h"

#include <cstddef>
#include <cstring>

namespace vortamax {

// Copies `count` atoms (none when count <= 0). A message has a few: up to eight are copied
// inline, without a loop, which the compiler would turn back into a call to memmove costing
// more than the copy itself.
inline void CopyAtoms(t_atom *to, const t_atom *from, long count) {
    switch (count) {
    case 8: to[7] = from[7]; [[fallthrough]];
    case 7: to[6] = from[6]; [[fallthrough]];
    case 6: to[5] = from[5]; [[fallthrough]];
    case 5: to[4] = from[4]; [[fallthrough]];
    case 4: to[3] = from[3]; [[fallthrough]];
    case 3: to[2] = from[2]; [[fallthrough]];
    case 2: to[1] = from[1]; [[fallthrough]];
    case 1: to[0] = from[0]; [[fallthrough]];
    case 0: break;
    default:
        if (count > 0)
            std::memcpy(to, from, sizeof(t_atom) * static_cast<std::size_t>(count));
    }
}

} // namespace vortamax

#endif
