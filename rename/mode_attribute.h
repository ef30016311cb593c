// The "mode" attribute of lumo.rename: which selector ("source" or "speaker") is routed.
#ifndef LUMO_RENAME_MODE_ATTRIBUTE_H
#define LUMO_RENAME_MODE_ATTRIBUTE_H

#include "ext.h"
#include "ext_obex.h"

// Adds "mode" to the class: a symbol stored by the host in lumo_rename_t::mode, default
// "source", shown in the inspector as "rename mode", a menu of "source" and "speaker".
void lumo_rename_add_mode_attribute(t_class *c);

#endif
