/*
 * Host interface: what an "assist" method is asked about, and cold inlets.
 */
#ifndef MAXHOST_EXT_ASSIST_H
#define MAXHOST_EXT_ASSIST_H

#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum t_assist_function { ASSIST_INLET = 1, ASSIST_OUTLET };
enum { ASSIST_MAX_STRING_LEN = 500 };
#endif

BEGIN_USING_C_LINKAGE
/* stdinletinfo: src/messages/inlets.cpp */
/* An "inletinfo" method (A_CANT) for a class whose inlets are all cold but the left one: *t is
 * 1 for every inlet a but 0. */
void stdinletinfo(t_object *s, void *b, long a, char *t);
END_USING_C_LINKAGE

#endif
