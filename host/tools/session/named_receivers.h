// The receivers of named messages: every "receive NAME" box, reached by "send NAME" boxes and
// by the "; NAME message" part of message boxes. Names are global to the host, as they are to
// the Max application.
#ifndef MAXHOST_TOOL_NAMED_RECEIVERS_H
#define MAXHOST_TOOL_NAMED_RECEIVERS_H

#include "ext.h"

namespace maxhost_tool {

// Called with the message for a receiver; ctx is what it was added with.
using ReceiveFn = void (*)(void *ctx, t_symbol *s, long ac, t_atom *av);

// False when the host has no memory to add it.
bool receiver_add(t_symbol *name, void *ctx, ReceiveFn fn);
void receiverRemove(t_symbol *name, void *ctx);

// Delivers the message to every receiver of that name, in the order they were added. A
// receiver added or removed while the message is delivered is not (or no longer) reached.
// Nobody receiving is not an error: as in Max, the message then goes nowhere.
void receiversDeliver(t_symbol *name, t_symbol *s, long ac, t_atom *av);

} // namespace maxhost_tool

#endif
