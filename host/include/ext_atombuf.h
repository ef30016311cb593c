/*
 * Host interface: atom buffers, one block holding a count and that many atoms, made from atoms
 * or from text. The calls the platform leaves undocumented are not built (see the list of what
 * the host leaves out).
 */
/* atom buffers: src/data/atombuf.cpp */
#ifndef MAXHOST_EXT_ATOMBUF_H
#define MAXHOST_EXT_ATOMBUF_H

#include "ext_prefix.h"
#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* The platform's fields: a_argv runs on for a_argc atoms (room for one when a_argc is 0). */
typedef struct atombuf {
    long a_argc;
    t_atom a_argv[1];
} t_atombuf;
#endif

BEGIN_USING_C_LINKAGE

/* A copy of ARGC atoms of ARGV (none when ARGV is NULL); NULL when memory runs out. */
void *atombuf_new(long argc, t_atom *argv);
void atombuf_free(t_atombuf *x);
/* Replaces *X (freed) by a buffer of the atoms SIZE characters of the handle TEXT parse into;
 * *X stays as it was when memory runs out. */
void atombuf_text(t_atombuf **x, char **text, long size);

END_USING_C_LINKAGE

#endif
