// The state a running toggle, slider or number box shows, read from its object for the
// pictures of a running patch.
#ifndef MAXHOST_TOOL_LIVE_LOOKS_H
#define MAXHOST_TOOL_LIVE_LOOKS_H

#include <string>

#include "draw/patch_svg.h"
#include "ext.h"

namespace maxhost_tool {

// The look of the object `x` made for a box of class `maxclass`; false when the object is of
// another class or hands out no value.
bool liveLookOf(t_object *x, const std::string &maxclass, LiveLook &look);

} // namespace maxhost_tool

#endif
