// What obex.cpp, the per-object storage by key, tells object_free: freeing what it owns.
#pragma once

#include "objects/object_model.h"

namespace maxhost {

// Frees the objects the obex owns (object_obex_storeflags with OBJ_FLAG_OBJ).
void freeOwnedObex(ObjectExtras &extras);

} // namespace maxhost
