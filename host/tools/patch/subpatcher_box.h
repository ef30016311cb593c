// A subpatcher ("p NAME" or "patcher" with its patcher embedded in the box) as boxes of the
// host: the box in the parent patch, with one inlet per "inlet" object inside and one outlet
// per "outlet" object inside, and those inner objects, which join it to the boxes inside.
// Signals pass through them too: the chain follows a cord into the box's inlet I along the
// cords of inner inlet I, and a cord into inner outlet O along the cords of the box's outlet O.
#ifndef MAXHOST_TOOL_SUBPATCHER_BOX_H
#define MAXHOST_TOOL_SUBPATCHER_BOX_H

#include "ext.h"

namespace maxhost_tool {

// The box in the parent patch. A message to its inlet I leaves the outlet of inner inlet I; a
// message to inner outlet O leaves its outlet O. Null when the host has no memory for it.
t_object *subpatcherNew(long inlets, long outlets);

// The inner "inlet" object that is inlet `index` of `owner` (null for an "inlet" object of a
// patch opened on its own: a message sent to it then leaves its outlet, so the patch can be
// tried as it would run inside another). Either side may be freed first.
t_object *subpatcherInletNew(t_object *owner, long index);

// The inner "outlet" object that is outlet `index` of `owner` (null: what it receives goes
// nowhere further, having been printed as it left the box that sent it).
t_object *subpatcherOutletNew(t_object *owner, long index);

} // namespace maxhost_tool

#endif
