/*
 * Host interface: preferences, a store of named values kept in a file of the user's
 * configuration folder ($XDG_CONFIG_HOME/maxhost, or ~/.config/maxhost).
 */
/* preferences: src/preferences/preferences.cpp */
#ifndef MAXHOST_EXT_PREFERENCES_H
#define MAXHOST_EXT_PREFERENCES_H

#include "ext_prefix.h"
#include "ext_mess.h"
#include "ext_dictionary.h"

BEGIN_USING_C_LINKAGE

/* ---- simple preferences ---- */
/* preferences: src/preferences/preferences.cpp */
/* Each set is written to preferences.json at once. A missing name reads as 0 or the empty
 * symbol. */
t_max_err preferences_getatomforkey(t_symbol *key, t_atom *value);
t_symbol *preferences_getsym(C74_CONST char *name);
void preferences_setsym(C74_CONST char *name, t_symbol *value);
long preferences_getlong(C74_CONST char *name);
void preferences_setlong(C74_CONST char *name, long value);
long preferences_getchar(C74_CONST char *name);
void preferences_setchar(C74_CONST char *name, long value);
/* A copy for the caller to sysmem_freeptr. */
t_max_err preferences_getatoms(C74_CONST char *name, long *argc, t_atom **argv);
t_max_err preferences_setatoms(C74_CONST char *name, long argc, t_atom *argv);
/* A dictionary written to and read from a JSON file of the configuration folder. */
t_max_err preferences_writedictionary(C74_CONST t_dictionary *d, C74_CONST char *filename);
t_max_err preferences_readdictionary(C74_CONST char *filename, t_dictionary **d);
/* The store itself, owned by the host: not for the caller to free. */
t_dictionary *simpleprefs_dictionary(void);

END_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum { PREFERENCES_FLAGS_INVISIBLE = 1, PREFERENCES_FLAGS_DONTSAVE = 2 };
#endif

#endif
