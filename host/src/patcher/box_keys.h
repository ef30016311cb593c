// The keys the host itself puts into a box dictionary, which name no attribute of the object.
#pragma once

#include "ext.h"

namespace maxhost {
bool isBoxKey(t_symbol *key);
}
