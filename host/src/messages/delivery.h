// The delivery of a message to an object, as a patch cord makes it. The way a message goes,
// one file a line:
//
//   outlets.cpp        outlet_anything (outlet_bang, _int, _float, _list alike) -> send: the
//                      output sink hears it, then every cord of the outlet in the order made
//   cord_index.cpp     beginWalk / endWalk around that walk: cords added or removed meanwhile
//                      leave holes, squeezed out after
//   dispatch.cpp       sendAlongCord: a cord into inlet 0 goes straight to the owner's dispatch;
//                      any other inlet goes through maxhost_send
//   inlets.cpp         deliverToInlet (from maxhost_send, inlets > 0): a typed inlet calls
//                      "inN" / "ftN" through dispatch; a proxy writes its number and lets the
//                      owner's dispatch go on
//   delivery_chain.h   ShallowChainEntry / ChainEntry: the chain of deliveries in progress,
//                      stopped on a loop, moved to a fresh stack when this one runs short
//                      (delivery_chain.cpp)
//   dispatch.cpp       deliver: the method of the selector (A_GIMME at once), else a number's
//                      other method, an attribute of that name, "get", "get<name>", the class's
//                      "anything", else "doesn't understand"
//   typed_call.cpp (objects/)  callTyped: a typed method, its arguments converted from the
//                      atoms
//   low_priority_queue.cpp (time/)  callDeferredMethod: a deferred method, called now on the
//                      main thread or queued
#pragma once

#include "ext.h"

namespace maxhost {

// dispatch.cpp ------------------------------------------------------------------------------

// Dispatches a message as a patch cord delivers it (A_CANT methods excluded).
// With report false nothing is posted when no one takes the message.
t_max_err dispatch(t_object *x, t_symbol *s, long ac, t_atom *av, bool fromPatch, bool report);

// What a cord delivers into inlet `inlet` of x, as maxhost_send would; the caller has checked s
// and the atoms (ac >= 0, av given when ac > 0).
t_max_err sendAlongCord(t_object *x, long inlet, t_symbol *s, long ac, t_atom *av);

// inlets.cpp --------------------------------------------------------------------------------

// What a typed inlet or a proxy does with a message before the owner's methods see it: true
// when the inlet has taken the message (err set), false when the owner's dispatch goes on.
bool deliverToInlet(t_object *x, long inlet, t_symbol *s, long ac, t_atom *av, t_max_err *err);

} // namespace maxhost
