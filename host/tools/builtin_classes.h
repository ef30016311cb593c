// The classes the host has built in, as Max has them: the boxes that patches around any
// external use all the time. Each lives in its own builtin_NAME.cpp, whose header comment says
// which part of Max's object it does.
#ifndef MAXHOST_TOOL_BUILTIN_CLASSES_H
#define MAXHOST_TOOL_BUILTIN_CLASSES_H

#include <vector>

#include "ext.h"
#include "ext_obex.h"

namespace maxhost_tool {

// Registers every built-in class in the "box" name space; later calls do nothing.
void register_builtin_classes();

// One per file; each registers its class (and its short name, if it has one). The message
// box's is in builtin_message.h.
void builtin_print_register();
void builtin_loadbang_register();
void builtin_loadmess_register();
void builtin_button_register();
void builtin_trigger_register();
void builtin_prepend_register();
void builtin_route_register();
void builtin_send_register();
void builtin_receive_register();
void builtin_number_register();
void builtin_toggle_register();
void builtin_pack_register();
void builtin_unpack_register();
void builtin_operators_register();
void builtin_int_float_register();
void builtin_select_register();
void builtin_gate_switch_register();
void builtin_counter_register();
void builtin_change_register();
void builtin_split_register();
void builtin_uzi_register();
void builtin_iter_register();

// The method that `click NAME` calls: what a click on the box does in a locked patch. A_CANT,
// so no message from a patch reaches it.
inline t_symbol *click_selector() { return gensym("click"); }

// The part of a Max object these classes leave out, said once when a box asks for it: an
// "@name" argument names an attribute that the built-in does not have.
void warn_unsupported_attributes(t_object *x, long ac, const t_atom *av);

// The number of arguments before the first "@name" group: the object's own arguments.
long plain_argument_count(long ac, const t_atom *av);

// A new list holding a copy of the `n` atoms at `av`, or null when memory runs out. The
// objects are plain data (made by object_alloc, never constructed), so they hold a list of
// atoms through a pointer and delete it in their free method.
std::vector<t_atom> *new_atom_list(long n, const t_atom *av);

} // namespace maxhost_tool

#endif
