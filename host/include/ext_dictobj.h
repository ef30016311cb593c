/*
 * Host interface: the registry of named dictionaries.
 */
#ifndef MAXHOST_EXT_DICTOBJ_H
#define MAXHOST_EXT_DICTOBJ_H

#include "ext_dictionary.h"

BEGIN_USING_C_LINKAGE

/* Registers d under *name (a fresh unique name when *name is NULL or empty, or already taken
 * by another dictionary); *name holds the name used afterwards. The registry holds a reference. */
t_dictionary *dictobj_register(t_dictionary *d, t_symbol **name);
t_max_err dictobj_unregister(t_dictionary *d);
/* The dictionary registered under name with a reference taken, or NULL. */
t_dictionary *dictobj_findregistered_retain(t_symbol *name);
t_dictionary *dictobj_findregistered_clone(t_symbol *name);
t_max_err dictobj_release(t_dictionary *d);
t_symbol *dictobj_namefromptr(t_dictionary *d);

END_USING_C_LINKAGE

#endif
