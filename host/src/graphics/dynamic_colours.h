// What the dynamic colours keep for an object, let go of when it goes (jbox_free).
#pragma once

#include "ext.h"

namespace maxhost {

void forgetDynamicColours(t_object *x);

} // namespace maxhost
