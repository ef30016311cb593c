/*
 * Host interface: a patcher's default values by key (the defaults its boxes start from). A
 * patcher keeps its own; DEFAULT_GLOBAL names the defaults every patcher shares.
 */
#ifndef MAXHOST_EXT_DEFAULT_H
#define MAXHOST_EXT_DEFAULT_H

#include "ext_prefix.h"
#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#define DEFAULT_GLOBAL (void *)-1L
#endif

BEGIN_USING_C_LINKAGE

/* src/patching/patcher_defaults.cpp. patcher_getdefault writes at most *argc atoms into argv
 * (room the caller gives) and sets *argc to how many the default holds. */
t_max_err patcher_setdefault(t_object *patcher, t_symbol *key, long argc, t_atom *argv);
t_max_err patcher_getdefault(t_object *patcher, t_symbol *key, long *argc, t_atom *argv);
t_max_err patcher_removedefault(t_object *patcher, t_symbol *key);

END_USING_C_LINKAGE

#endif
