// Sending a message out of an outlet by the outlet call that fits it, shared by the built-in
// classes.
#ifndef MAXHOST_TOOL_OUTLET_MESSAGE_H
#define MAXHOST_TOOL_OUTLET_MESSAGE_H

#include <vector>

#include "ext.h"

namespace maxhost_tool {

// "bang", "int" with one long, "float" with one float and "list" go out by their own outlet
// calls, anything else by outlet_anything. A message of more atoms than an outlet call can
// count is not sent: the object gets an error line instead.
void send_message(t_object *owner, void *outlet, t_symbol *s, long ac, const t_atom *av);

// Atoms sent as a message box sends its content: a first symbol is the selector, one long an
// int, one float a float, several atoms starting with a number a list. No atoms send nothing.
void send_atoms(t_object *owner, void *outlet, long ac, const t_atom *av);

// A message as the atoms a message box would hold for it: the selectors "int", "float", "list"
// and the "symbol" of a one-symbol message are left out (their atoms say it all), any other
// selector is the first atom.
std::vector<t_atom> message_atoms(t_symbol *s, long ac, const t_atom *av);

} // namespace maxhost_tool

#endif
