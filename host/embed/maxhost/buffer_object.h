/*
 * The buffer~ object of libmaxhost, for the program that registers it as a class (the maxhost
 * command's built-in table): a class of maxhost_buffer_object_size() bytes whose creator calls
 * maxhost_buffer_setup on the new object, whose free method is maxhost_buffer_free, and whose
 * messages are the functions below, each registered under its own selector (A_GIMME). The
 * samples live here, in the library, so that every external's buffer functions reach them.
 */
#ifndef MAXHOST_BUFFER_OBJECT_H
#define MAXHOST_BUFFER_OBJECT_H

#include "ext.h"
#include "ext_obex.h"

#ifdef __cplusplus
extern "C" {
#endif

long maxhost_buffer_object_size(void);
/* Adds the attributes samps (frames) and size (ms), which resize the buffer~ when set. */
void maxhost_buffer_add_attributes(t_class *c);
/* Takes the box's arguments NAME [FILE] [DURATION_MS] [CHANNELS] (no "@" ones) and makes the
 * outlet, which bangs after each read or replace. Non-zero when the object cannot be used
 * (out of memory): free it then. */
t_max_err maxhost_buffer_setup(t_object *x, long ac, t_atom *av);
void maxhost_buffer_free(t_object *x);

/* read FILE [START_MS] [DURATION_MS] [CHANNELS], and replace with the same arguments */
void maxhost_buffer_read(t_object *x, t_symbol *s, long ac, t_atom *av);
void maxhost_buffer_replace(t_object *x, t_symbol *s, long ac, t_atom *av);
/* write FILE (the type by its extension), writewave FILE, writeaiff FILE, writeflac FILE */
void maxhost_buffer_write(t_object *x, t_symbol *s, long ac, t_atom *av);
/* sizeinsamps FRAMES [CHANNELS], size MS [CHANNELS] */
void maxhost_buffer_sizeinsamps(t_object *x, t_symbol *s, long ac, t_atom *av);
void maxhost_buffer_size(t_object *x, t_symbol *s, long ac, t_atom *av);
void maxhost_buffer_clear(t_object *x, t_symbol *s, long ac, t_atom *av);
/* set NAME */
void maxhost_buffer_set(t_object *x, t_symbol *s, long ac, t_atom *av);
/* samptype int16|int24|int32|float32: how later writes store samples */
void maxhost_buffer_samptype(t_object *x, t_symbol *s, long ac, t_atom *av);
void maxhost_buffer_dirty(t_object *x, t_symbol *s, long ac, t_atom *av);
/* normalize PEAK */
void maxhost_buffer_normalize(t_object *x, t_symbol *s, long ac, t_atom *av);

#ifdef __cplusplus
}
#endif

#endif
