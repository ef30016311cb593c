/*
 * Console lines that report a message: the caller's text followed by the message's atoms as
 * text (see AtomText.h). The selector is not part of the line.
 */
#ifndef VORTAMAX_CONSOLEREPORTS_H
#define VORTAMAX_CONSOLEREPORTS_H

#include "ext.h"
#include "ext_obex.h"

namespace vortamax {

// object_post(obj, "%s : %s", text, atoms as text). `obj` may be null.
void post_message(t_object *obj, unsigned long argc, t_atom *argv, const char *text);

// object_error(obj, "%s %s", text, atoms as text), or object_error(obj, "%s ", text) when there
// are no atoms (argc 0 or argv null). `obj` may be null.
void post_error_message(t_object *obj, unsigned long argc, t_atom *argv, const char *text);

} // namespace vortamax

#endif
