// The keys the host itself puts into a box dictionary, which name no attribute of the object.
#pragma once

#include "ext.h"

namespace hostdata {
bool is_box_key(t_symbol *key);
}
