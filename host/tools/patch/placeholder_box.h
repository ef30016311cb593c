// The boxes a patch file holds that the host makes no working object for: placeholders for
// classes it cannot make, and inert boxes for what only shows something (comments, panels).
#ifndef MAXHOST_TOOL_PLACEHOLDER_BOX_H
#define MAXHOST_TOOL_PLACEHOLDER_BOX_H

#include <string>

#include "ext.h"

namespace maxhost_tool {

// A box named `name` with the inlets and outlets that the patch saved for a class the host
// cannot make. It warns once, as it is made, with `why`; then every message it receives is printed as
// "in NAME: MESSAGE" ("in NAME INLET: MESSAGE" for an inlet other than the left one), and it
// sends nothing. Null when the host has no memory for it.
t_object *placeholderNew(const std::string &name, const std::string &why, long inlets,
                         long outlets);

// A box that only shows something: it takes every message and does nothing with it.
t_object *inertBoxNew(long inlets);

} // namespace maxhost_tool

#endif
