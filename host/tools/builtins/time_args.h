// What the time objects (metro, delay, pipe, speedlim...) share: reading a time in
// milliseconds from an argument or a message.
#ifndef MAXHOST_TOOL_BUILTINS_TIME_ARGS_H
#define MAXHOST_TOOL_BUILTINS_TIME_ARGS_H

#include "ext.h"

namespace maxhost_tool {

// A number atom as milliseconds. A symbol (a note value such as 4n, which needs a transport
// the host does not have) is warned about on x and answers false.
bool timeFromAtom(t_object *x, const t_atom &a, double &ms);

// The number an "int" or "float" message carries; false for any other message.
bool numberMessage(t_symbol *s, long ac, const t_atom *av, double &value);

// The time a message at an inlet that takes only a time carries; any other message is told
// about in an error line of x, and answers false.
bool timeMessage(t_object *x, t_symbol *s, long ac, const t_atom *av, double &ms);

} // namespace maxhost_tool

#endif
