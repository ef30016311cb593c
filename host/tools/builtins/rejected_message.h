// The one line a built-in posts for a message that none of its methods takes, for the
// classes whose inlets differ in what they take: their "anything" is only this refusal, so
// that the line names the inlet the message came to.
#ifndef MAXHOST_TOOL_REJECTED_MESSAGE_H
#define MAXHOST_TOOL_REJECTED_MESSAGE_H

#include "ext.h"

namespace maxhost_tool {

// `doesn't understand "S"`, the line the host's own dispatch posts for a message no method
// takes, followed by " in its WHERE inlet" when `where` is given ("left", "right").
void rejectMessage(t_object *x, t_symbol *s, const char *where = nullptr);

// For a method of the left inlet alone, in a class of two: whether the message of `selector`
// came to the right inlet instead, where it is refused with that inlet's line.
bool refusedAtRightInlet(t_object *x, const char *selector);

// An "anything" that refuses every message: a left inlet's own line at inlet 0, the right
// inlet's at any other. For a class of two inlets whose methods take all they understand.
void reject_at_right_inlet(t_object *x, t_symbol *s, long ac, t_atom *av);

} // namespace maxhost_tool

#endif
