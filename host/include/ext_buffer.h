/*
 * Host interface: buffers, the named sample memory of buffer~ objects as other objects reach
 * it. A reference finds the buffer~ of a name whenever one exists (and follows the name when
 * a buffer~ of it comes or goes); samples are 32-bit floats, channels interleaved, read and
 * written between buffer_locksamples and buffer_unlocksamples.
 *
 * The owner of a reference hears, through its "notify" method (which passes them on to
 * buffer_ref_notify): "buffer_modified" when the samples or their size changed,
 * "globalsymbol_binding" when a buffer~ of the name appears and "globalsymbol_unbinding" when
 * it goes.
 */
#ifndef MAXHOST_EXT_BUFFER_H
#define MAXHOST_EXT_BUFFER_H

#include "ext_prefix.h"
#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

typedef struct _buffer_ref t_buffer_ref;
typedef t_object t_buffer_obj;

/* What buffer_getinfo copies out: 256 bytes on every platform. */
typedef struct _buffer_info {
    t_symbol *b_name;
    float *b_samples; /* b_frames frames of b_nchans interleaved floats */
    long b_frames;
    long b_nchans;
    long b_size; /* in floats */
    float b_sr;
    long b_modtime; /* when buffer_setdirty was last called */
    long b_rfu[57];
} t_buffer_info;

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

BEGIN_USING_C_LINKAGE

/* A reference to the buffer~ of that name, for `self` (whose notify method hears it); freed
 * with object_free. The buffer~ need not exist yet. */
t_buffer_ref *buffer_ref_new(t_object *self, t_symbol *name);
void buffer_ref_set(t_buffer_ref *x, t_symbol *name);
/* Non-zero when a buffer~ of the reference's name exists now. */
t_atom_long buffer_ref_exists(t_buffer_ref *x);
/* The buffer~ of the reference's name now, or NULL: ask again each time (in each perform
 * routine), as the buffer~ may have gone or been replaced since. */
t_buffer_obj *buffer_ref_getobject(t_buffer_ref *x);
/* Call from the owner's notify method with what it got. The host keeps the reference bound by
 * itself, so this only checks the notification is the reference's own: MAX_ERR_NONE. */
t_max_err buffer_ref_notify(t_buffer_ref *x, t_symbol *s, t_symbol *msg, void *sender, void *data);

/* No window in this host: posts the buffer's name, length, channels and sample rate. */
void buffer_view(t_buffer_obj *buffer_object);

/* The first sample, claimed until buffer_unlocksamples; NULL (nothing claimed) when there is
 * no such buffer~ or it is being changed (read, resized, freed) at this moment. */
float *buffer_locksamples(t_buffer_obj *buffer_object);
void buffer_unlocksamples(t_buffer_obj *buffer_object);

#ifndef C74_BUFFER_INTERNAL

/* 0 for what is no buffer~. */
t_atom_long buffer_getchannelcount(t_buffer_obj *buffer_object);
t_atom_long buffer_getframecount(t_buffer_obj *buffer_object);
t_atom_float buffer_getsamplerate(t_buffer_obj *buffer_object);
t_atom_float buffer_getmillisamplerate(t_buffer_obj *buffer_object);
/* Zeroed frames kept before the first and after the last frame (for an interpolating or FIR
 * reader that looks past the ends); the samples are kept. */
t_max_err buffer_setpadding(t_buffer_obj *buffer_object, t_atom_long samplecount);
/* Marks the samples changed: the referers hear "buffer_modified". */
t_max_err buffer_setdirty(t_buffer_obj *buffer_object);
/* The name of the last file read into it (not written), or the empty symbol. */
t_symbol *buffer_getfilename(t_buffer_obj *buffer_object);

#endif /* C74_BUFFER_INTERNAL */

/* What buffer_locksamples and buffer_unlocksamples do, without the pointer. */
t_max_err buffer_perform_begin(t_buffer_obj *buffer_object);
t_max_err buffer_perform_end(t_buffer_obj *buffer_object);

t_max_err buffer_getinfo(t_buffer_obj *buffer_object, t_buffer_info *info);

/* Around a change of the samples' memory outside a perform routine: begin locks the buffer,
 * marks it invalid (buffer_locksamples answers NULL) and waits for readers to unlock
 * (MAX_ERR_GENERIC, nothing changed, when one still holds them after 100 ms); end marks it
 * valid (valid > 0), invalid (0) or as it was before (< 0) and unlocks. */
t_max_err buffer_edit_begin(t_buffer_obj *buffer_object);
t_max_err buffer_edit_end(t_buffer_obj *buffer_object, long valid);

/* The buffer's own lock, as buffer_edit_begin takes it. trylock answers MAX_ERR_GENERIC when
 * another thread holds it. */
t_max_err buffer_lock(t_buffer_obj *buffer_object);
t_max_err buffer_trylock(t_buffer_obj *buffer_object);
t_max_err buffer_unlock(t_buffer_obj *buffer_object);

/* The buffer~ bound to the name of this one (itself, unless another buffer~ of the same name
 * came first). */
t_buffer_obj *buffer_findowner(t_buffer_obj *buffer_object);
/* Waits until no reader holds the samples: 0, or 1 when one still did after 100 ms (a
 * perform routine holds them for one vector: that reader never unlocked). */
long buffer_spinwait(t_buffer_obj *buffer_object);
/* Marks the samples valid (way non-zero) or not; answers whether they were valid before. */
long buffer_valid(t_buffer_obj *buffer_object, long way);

END_USING_C_LINKAGE

#endif
