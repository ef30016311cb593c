/*
 * Host interface: what an atom holds, beyond its type.
 */
#ifndef MAXHOST_EXT_OBEX_UTIL_H
#define MAXHOST_EXT_OBEX_UTIL_H

#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

/* 1 when the atom holds an atom array, else 0 (a dictionary is no atom array). */
long atomisatomarray(t_atom *a);
long atomisdictionary(t_atom *a);

END_USING_C_LINKAGE

#endif
