// What the dynamic colours keep for an object, let go of when it goes (jbox_free).
#pragma once

#include "ext.h"

#include <vector>

namespace maxhost {

void forgetDynamicColours(t_object *x);
// The colour names attributes of live objects follow, sorted by name, each once.
std::vector<t_symbol *> followedColourNames();

} // namespace maxhost
