// What a hashtab or linklist does with a value it lets go of, as its flags say.
#pragma once

#include "ext.h"

namespace maxhost {

// Frees an object with object_free, a block with sysmem_freeptr; references and data stay.
inline void releaseHeld(void *value, long flags) {
    if (!value || (flags & (OBJ_FLAG_REF | OBJ_FLAG_DATA)))
        return;
    if (flags & OBJ_FLAG_MEMORY)
        sysmem_freeptr(value);
    else
        object_free(value);
}

} // namespace maxhost
