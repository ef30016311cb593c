/*
 * Host interface: objects bound to a global name (a symbol's s_thing), and the objects that
 * reference that name hearing, through their "notify" method, when an object binds to it or
 * lets it go.
 */
/* global symbols: src/objects/global_symbols.cpp */
#ifndef MAXHOST_EXT_GLOBALSYMBOL_H
#define MAXHOST_EXT_GLOBALSYMBOL_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

/* Notes X as a referrer of NAME and answers the object bound to it when it is of CLASSNAME
 * (any class for NULL), else NULL; a later bind to NAME notifies X. */
void *globalsymbol_reference(t_object *x, C74_CONST char *name, C74_CONST char *classname);
/* Drops one reference of X to NAME. */
void globalsymbol_dereference(t_object *x, C74_CONST char *name, C74_CONST char *classname);
/* Binds X to NAME and notifies the referrers with "globalsymbol_binding"; MAX_ERR_GENERIC
 * (and a console error) when another object is bound to it. FLAGS: pass 0. */
t_max_err globalsymbol_bind(t_object *x, C74_CONST char *name, long flags);
/* Lets NAME go when X is bound to it, after notifying the referrers with
 * "globalsymbol_unbinding". */
void globalsymbol_unbind(t_object *x, C74_CONST char *name, long flags);
/* Sends notify(NAME, MSG, X, DATA) to every object referencing NAME. */
void globalsymbol_notify(t_object *x, C74_CONST char *name, t_symbol *msg, void *data);

END_USING_C_LINKAGE

#endif
