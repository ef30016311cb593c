/*
 * Host interface: atom buffers, one block holding a count and that many atoms, made from atoms
 * or from text, changed, and evaluated as a message box's contents. Of the calls the platform
 * leaves undocumented, those whose names and arguments say what they do are built; the others
 * are not (see the list of what the host leaves out).
 */
/* atom buffers: src/data/atombuf.cpp; changes, text and evaluation: src/data/atombuf_messages.cpp */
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

/* *X replaced by a buffer with S (when not NULL) and the atoms after, before or instead of its
 * atoms; *X stays as it was when memory runs out. */
void atombuf_append(t_atombuf **x, t_symbol *s, long ac, t_atom *av);
void atombuf_prepend(t_atombuf **x, t_symbol *s, long ac, t_atom *av);
void atombuf_replace(t_atombuf **x, t_symbol *s, long ac, t_atom *av);
/* Symbols "#N" become argument N (0 past the arguments); the count replaced. */
long atombuf_replacepoundargs(t_atombuf *x, long argc, t_atom *argv);
/* The atoms as text in the handle TEXT (resized, not terminated), its length in *SIZE; non-zero
 * when memory runs out. */
short atombuf_totext(t_atombuf *x, char **text, long *size);
/* Sent as a message box sends: $N from AV, commas between messages to TO, a semicolon before
 * a receiver's name; the answer of the last message. */
void *atombuf_eval(t_atombuf *x, long ac, t_atom *av, t_object *to);

END_USING_C_LINKAGE

#endif
