/*
 * What libmaxhost offers to the program that embeds it (the maxhost command, tests,
 * benchmarks) beyond the Max C interface. Plug-in sources never include this header.
 */
#ifndef MAXHOST_HOST_H
#define MAXHOST_HOST_H

#include "ext.h"
#include "ext_obex.h"
#include "ext_dictionary.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- sinks: where console lines and outgoing messages go ---- */
/* console: src/system/console.cpp; outlet sink: src/messages/outlets.cpp */
enum maxhost_level { MAXHOST_POST = 0, MAXHOST_WARN = 1, MAXHOST_ERROR = 2, MAXHOST_BUG = 3 };
/* x is the object the line is attributed to, or NULL. */
typedef void (*maxhost_console_fn)(void *ctx, int level, t_object *x, const char *text);
void maxhost_set_console_sink(maxhost_console_fn fn, void *ctx);
/* Called for every message that leaves an outlet, before it reaches the connected inlets.
 * selector is "int", "float", "bang", "list" for those outlet calls. */
typedef void (*maxhost_outlet_fn)(void *ctx, t_object *owner, long outlet_index, t_symbol *selector,
                                  long ac, const t_atom *av);
void maxhost_set_outlet_sink(maxhost_outlet_fn fn, void *ctx);

/* ---- objects freed ---- (src/lifetime/object_lifetime.cpp)
 * Called once for every object that object_free tears down, however it came to be freed (by
 * the program, by another object, by itself from one of its own methods): after its free
 * method has run, while its box name can still be read and before its memory goes, so that a
 * table of names drops it rather than keep pointing at freed memory. NULL stops the calls. */
typedef void (*maxhost_free_fn)(void *ctx, t_object *x);
void maxhost_set_free_sink(maxhost_free_fn fn, void *ctx);

/* ---- box names ---- */
/* names: src/lifetime/box_names.cpp; box attributes: src/attributes/box_attributes.cpp */
void maxhost_set_boxname(t_object *x, const char *name);
/* The box name, or NULL for an object with no box. */
const char *maxhost_boxname(t_object *x);
/* The name that object_alloc gives the next objects it makes, so an object is named while its
 * creation function runs; NULL stops that. */
void maxhost_set_pending_boxname(const char *name);
/* Adds the attributes that every box gives its object ("patching_rect", "varname", "hidden",
 * "presentation", "annotation", ...), with their default values. */
void maxhost_add_box_attributes(t_object *x);
/* Gives the box's "varname" its box name (as a script's boxes are named), as
 * object_attr_setsym with the name's symbol would. */
void maxhost_set_varname_to_boxname(t_object *x);

/* ---- externals ---- */
/* search path: src/system/search_paths.cpp; loading: src/objects/loader.cpp;
 * handing out atoms: src/attributes/object_attributes.cpp */
void maxhost_add_search_path(const char *dir);
void maxhost_clear_search_paths(void);
/* The class of that name in the "box" name space, loading its external from the search path
 * when the class is not known yet (the entry function runs once). NULL when it cannot be had,
 * with *reason (if given) saying why, valid until the next call. */
t_class *maxhost_class_load(t_symbol *classname, const char **reason);
/* Unloads every external loaded so far: their classes leave the name spaces and their static
 * destructors run. Free every object of those classes first. */
void maxhost_unload_externals(void);

/* Hands out `count` atoms from `source` as a getter does: into the caller's array (*ac atoms at
 * most) when one comes in, else into a new array from sysmem_newptr that the caller frees. */
t_max_err maxhost_hand_out_atoms(const t_atom *source, long count, long *ac, t_atom **av);

/* ---- patchers ---- */
/* patchers: src/patching/patchers.cpp; boxes: src/patching/patcher_boxes.cpp; cords:
 * src/patching/patch_lines.cpp; box making: src/patching/patcher_scripting.cpp */
/* Makes the classes of patchers, boxes and patchlines and fills jpatcher_syms.h's symbols
 * (once; later calls do nothing), so their attribute objects are there before anything is
 * counted. Patchers made without it make them on first use. */
void maxhost_patching_init(void);
/* A new patcher (free it with object_free: its boxes go with it). owner: the object whose box
 * holds it (a subpatcher), or NULL at the top; name and filepath may be NULL. */
t_object *maxhost_patcher_new(t_object *owner, const char *name, const char *filepath);
/* Puts x into the patcher as its last box: maxclass "newobj" for an object box (NULL is
 * that), text the box text, id the id a file saved (NULL, or one taken: the next "obj-N"). */
t_max_err maxhost_patcher_add(t_object *patcher, t_object *x, t_symbol *maxclass, const char *text,
                              t_symbol *id);
/* The patcher the next box object made (the one that takes the pending box name) is made in,
 * so that "#P" answers while its creation function runs; NULL stops that. */
void maxhost_set_pending_patcher(t_object *patcher);
/* The patcher x is in, and its box (made when it has none yet); NULL when in none. */
t_object *maxhost_patcher_of(t_object *x);
t_object *maxhost_box_of(t_object *x);
/* A cord between two boxes of one patcher, kept as the patcher's patchline; hidden non-zero
 * for a hidden cord. MAX_ERR_DUPLICATE when it is there already. */
t_max_err maxhost_patcher_connect(t_object *src, long outlet, t_object *dst, long inlet,
                                  long hidden);
t_max_err maxhost_patcher_disconnect(t_object *src, long outlet, t_object *dst, long inlet);
/* Makes the object of a box described by a dictionary ("maxclass", "text", box attributes,
 * "patching_position") in the patcher, putting it there; answers the object or NULL (with a
 * console line saying why). newobject_* and the patcher's scripting messages call it. */
typedef t_object *(*maxhost_box_maker_fn)(void *ctx, t_object *patcher, t_dictionary *box);
void maxhost_set_box_maker(maxhost_box_maker_fn fn, void *ctx);
/* Opens a patcher file for fileload, intload, stringload and jpatcher_load* (patcher_loading.cpp):
 * path the file's path (or the name a text is known by), text its contents when not NULL (len
 * bytes of JSON) instead of reading the file, av (ac atoms) for #1...#9. Answers the file's
 * patcher, kept by the program until it ends unless freed before, or NULL having said why. */
typedef t_object *(*maxhost_patch_opener_fn)(void *ctx, const char *path, const char *text,
                                             long len, long ac, const t_atom *av);
void maxhost_set_patch_opener(maxhost_patch_opener_fn fn, void *ctx);
/* Sends x its loadbang (when it has one) now, or when loadbang_resume lets held ones go. */
void maxhost_loadbang(t_object *x);
/* Told when an object leaves its patcher, however it goes (its box deleted, the object
 * freed, the patcher freed), while the object is still whole. */
typedef void (*maxhost_box_gone_fn)(void *ctx, t_object *object);
void maxhost_set_box_gone_hook(maxhost_box_gone_fn fn, void *ctx);

/* ---- patch cords and messages from a patch ---- */
/* cords and counts: src/messages/outlets.cpp; maxhost_send: src/messages/dispatch.cpp */
t_max_err maxhost_connect(t_object *src, long outlet, t_object *dst, long inlet);
t_max_err maxhost_disconnect(t_object *src, long outlet, t_object *dst, long inlet);
long maxhost_outlet_count(t_object *x);
/* The objects that the cords of outlet `outlet` of x lead to, in delivery order (one per cord):
 * at most `room` are written to `targets`; answers how many there are. */
long maxhost_outlet_targets(t_object *x, long outlet, t_object **targets, long room);
long maxhost_inlet_count(t_object *x);
/* Delivers a message to an inlet as a patch cord would: A_CANT methods are not reachable, and
 * what no method, attribute or "anything" takes is reported on the console. Answers 0 when the
 * message was taken. */
t_max_err maxhost_send(t_object *x, long inlet, t_symbol *selector, long ac, t_atom *av);
/* The number of host objects alive (instances, outlets, attributes, dictionaries...). */
long maxhost_live_object_count(void);

/* ---- logical time ---- (src/time/scheduler_run.cpp)
 * The scheduler's time stands still until the embedding program advances it; nothing runs by
 * itself. Call these from the main thread only. */
double maxhost_now(void);
/* Advances logical time by ms (>= 0): every clock and scheduled call due on the way runs at
 * its time, in order, each pass followed by the low-priority queue and by what other threads
 * handed to the main thread. Non-zero for a bad ms, or when events kept setting more for one
 * time (time stops there, with a console line). */
t_max_err maxhost_advance(double ms);
/* Runs what is waiting for the main thread now: calls handed over by other threads, then the
 * low-priority queue (qelems, deferred calls), until it is empty. Call it after each event the
 * program delivers, as Max runs the queue after the current event. */
t_max_err maxhost_run_queued(void);
/* The number of clocks and scheduled calls set, and the logical time of the next (when set). */
long maxhost_pending_clocks(double *next_ms);
/* Called before logical time moves from from_ms to to_ms inside maxhost_advance, so that the
 * program can let real time pass too; NULL removes it. */
typedef void (*maxhost_pacer_fn)(void *ctx, double from_ms, double to_ms);
void maxhost_set_time_pacer(maxhost_pacer_fn fn, void *ctx);

/* ---- audio ---- (state, hooks, vectors: src/dsp/audio_state.cpp; probes and taps:
 * src/dsp/signal_probes.cpp; recording: src/dsp/signal_recorder.cpp; passages:
 * src/dsp/signal_passages.cpp)
 * Audio runs on logical time, offline: while it is on, maxhost_advance computes one signal
 * vector after another (vector K starts K * vectorsize * 1000 / samplerate ms after the
 * start), and after each vector's samples runs the clocks and calls due within it, as the
 * platform's scheduler does in audio interrupt mode. A change of the signal graph (a box, a
 * cord, a freed object, dsp_resize) rebuilds the chain before the next vector. Main thread
 * only. */
/* Starts audio: compiles the chain (each object's "dsp64" method), sends "dspstate" 1 and
 * resets the vector count. samplerate from 1 to 768000 Hz, vectorsize a power of two from 1 to
 * 4096; anything else is refused with a console line saying what is allowed. With audio on
 * already, it stops and starts again with new values, and does nothing with the same ones.
 * Called while a vector runs (from a perform routine or a clock), it takes effect after that
 * vector. */
t_max_err maxhost_dsp_start(double samplerate, long vectorsize);
/* Stops audio ("dspstate" 0 to every object that has the method); nothing when it is off. */
void maxhost_dsp_stop(void);
long maxhost_dsp_is_on(void);
/* The values of the running audio, or of the last start (44100 and 64 before any). */
double maxhost_dsp_samplerate(void);
long maxhost_dsp_vectorsize(void);
/* Vectors computed since audio started; while a vector is computed, its index (from 0). */
long maxhost_dsp_vector_index(void);
/* Computes `count` vectors now, with no clocks between them and logical time standing still:
 * for benchmarks and tests of the chain alone. Non-zero when audio is off. */
t_max_err maxhost_dsp_run_vectors(long count);
/* The perform routines in the running chain (0 when audio is off). */
long maxhost_dsp_chain_length(void);

/* A signal passage (src/dsp/signal_passages.cpp): a signal corded into inlet `inlet` of x (no
 * signal object) goes on along every cord of `outlet` (an outlet of any object), as though those
 * cords left the outlet the signal comes from; several signals meeting there add up, as at any
 * signal inlet. How a subpatcher's box and its inner inlet and outlet boxes pass signals: the
 * chain is built as if the patch were flat. The passage goes when x or the outlet is freed.
 * Non-zero for a null x or outlet, a negative inlet, or no memory. */
t_max_err maxhost_signal_passage(t_object *x, long inlet, void *outlet);
/* Whether outlet `outlet` of x is a signal outlet (made as "signal" or "multichannelsignal"). */
long maxhost_is_signal_outlet(t_object *x, long outlet);
/* From now on keeps the last `size` (>= 1) samples that leave that signal outlet (its first
 * channel, for a multichannel one). Probing it again starts over with the new size. Non-zero
 * for an outlet that is no signal outlet or a size below 1 (nothing is posted: the caller says
 * what went wrong). Only probed outlets keep samples. The probe goes with its object. */
t_max_err maxhost_probe_outlet(t_object *x, long outlet, long size);
void maxhost_probe_remove(t_object *x, long outlet);
/* The probe's size, or 0 when the outlet has none. */
long maxhost_probe_size(t_object *x, long outlet);
/* Copies the last `count` samples kept, oldest first, into dst: answers how many were copied
 * (fewer when fewer have passed), or -1 when the outlet has no probe. */
long maxhost_probe_read(t_object *x, long outlet, long count, double *dst);

/* A tap sees every vector that leaves a signal outlet (its first channel): `samples` holds
 * `count` samples, valid during the call. When the outlet's object is freed, the tap is called
 * once with samples NULL and count 0, and removed. */
typedef void (*maxhost_signal_tap_fn)(void *ctx, const double *samples, long count);
/* Non-zero for an outlet that is no signal outlet (nothing is posted). */
t_max_err maxhost_tap_outlet(t_object *x, long outlet, maxhost_signal_tap_fn fn, void *ctx);
/* Removes the tap of that outlet with that fn and ctx; fn is not called. */
void maxhost_untap_outlet(t_object *x, long outlet, maxhost_signal_tap_fn fn, void *ctx);

/* Writes every sample that leaves that signal outlet from now on (its first channel) into a
 * WAV file of 32-bit floats at the sample rate (NaN and infinities kept as they are). The file
 * is finished by maxhost_record_stop, when audio stops, when the object is freed, and when the
 * process ends. A file opened with audio off takes the sample rate audio starts with. Recording
 * an outlet again finishes its file first. Non-zero when the outlet is no signal outlet or the
 * file cannot be made, with *why (when given) saying so, valid until the next call. */
t_max_err maxhost_record_start(t_object *x, long outlet, const char *path, const char **why);
/* Finishes the outlet's file; non-zero when it was not recording, or the file could not be
 * finished (*why says). */
t_max_err maxhost_record_stop(t_object *x, long outlet, const char **why);

/* Called after each vector's perform routines and taps, before the clocks due within the
 * vector: where the program takes what its objects (dac~) gathered during the vector. */
typedef void (*maxhost_vector_fn)(void *ctx, long vectorsize);
void maxhost_add_vector_hook(maxhost_vector_fn fn, void *ctx);
void maxhost_remove_vector_hook(maxhost_vector_fn fn, void *ctx);
/* Called when audio starts (on 1, after the chain is compiled and before the first vector)
 * and when it stops (on 0): files written from audio open and finish here. */
typedef void (*maxhost_dsp_state_fn)(void *ctx, long on, double samplerate, long vectorsize);
void maxhost_add_dsp_state_hook(maxhost_dsp_state_fn fn, void *ctx);
void maxhost_remove_dsp_state_hook(maxhost_dsp_state_fn fn, void *ctx);

/* ---- save dialog ---- */
/* src/system/save_dialog.cpp */
typedef void (*maxhost_dialog_fn)(void *ctx, const char *default_name);
void maxhost_set_dialog_sink(maxhost_dialog_fn fn, void *ctx);
/* The answer of a later save dialog: a host or file-system path, or NULL to cancel. Answers are
 * used in order; a dialog with none queued is cancelled. */
void maxhost_queue_dialog_answer(const char *answer);
void maxhost_clear_dialog_answers(void);

/* ---- presets ---- */
/* src/patcher/presets.cpp; maxhost_binbuf_getatoms: src/data/binbuf.cpp */
/* Does what a preset object does when it stores: binds "_preset" to a new binbuf, calls
 * "preset" on each object that has it, in order, and unbinds. The binbuf is the caller's. */
void *maxhost_preset_store(t_object **objects, long count);
/* For each stored line: calls the method named by atom 2 on the object of atom 0 with the atoms
 * after it. */
t_max_err maxhost_preset_recall(void *binbuf);
long maxhost_binbuf_linecount(void *binbuf);
/* Line i's atoms, owned by the binbuf. */
t_max_err maxhost_binbuf_line(void *binbuf, long i, long *ac, t_atom **av);
/* All the atoms of a binbuf, its lines separated by A_SEMI atoms; the array stays the binbuf's. */
t_max_err maxhost_binbuf_getatoms(void *binbuf, long *ac, t_atom **av);

/* ---- fault injection for tests ---- */
/* allocations: src/system/memory.cpp; live objects: src/objects/objects.cpp */
/* Makes the nth host allocation from now fail (1 is the next one); 0 turns it off. */
void maxhost_fail_allocation_after(long n);
/* The number of blocks sysmem_newptr, sysmem_newptrclear and sysmem_resizeptr have handed out
 * since the host started. */
long maxhost_allocation_count(void);

#ifdef __cplusplus
}
#endif

#endif
