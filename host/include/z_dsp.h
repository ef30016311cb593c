/*
 * Host interface: signal objects. The record every signal object starts with, the signal
 * vector record, the 64-bit chain (dsp64 methods, dsp_add64, perform routines), the audio
 * state queries, and the flags and methods of multichannel signals.
 *
 * The host has no user-interface boxes, so the UI variants (t_pxjbox, z_jbox_dsp_setup,
 * z_jbox_dsp_free, class_dspinitjbox) are absent, as are the chain's private record and
 * calls (t_dspchain, dspchain_*, dspmess) and the 32-bit chain's helpers; docs/audio-interface.md
 * lists them.
 */
#ifndef MAXHOST_Z_DSP_H
#define MAXHOST_Z_DSP_H

#include "z_sampletype.h"
#include "ext_mess.h"
#include "ext_systhread.h"
#include "ext_linklist.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

enum {
    SYS_MAXBLKSIZE = 2048 /* the vector size an object may plan for when it must pick one */
};

/* A multichannel cord carries 1 to MC_MAX_CHANS channels; MC_MAX_IO is a sensible ceiling on
 * the inlets or outlets such an object makes, not a limit the host enforces. */
#define MC_MAX_CHANS 1024
#define MC_MAX_IO 64

/* Bits of z_misc, set by the object after dsp_setup. */
#define Z_NO_INPLACE 1     /* no output vector may be the memory of an input vector */
#define Z_PUT_LAST 2       /* after every object it does not feed, in the chain */
#define Z_PUT_FIRST 4      /* before every object that does not feed it */
#define Z_IGNORE_DISABLE 8 /* runs even where its patcher is muted */
#define Z_DONT_ADD 16      /* left out of the chain: its dsp64 method is not called */
#define Z_MC_INLETS 32     /* its inlets take every channel of a multichannel cord */

/* A pointer rounded up past p to the next 16- or 32-byte boundary. */
#define SIXTEENIZE(p) ((((t_ptr_uint)(p)) + 16) & (~(t_ptr_uint)0xF))
#define THIRTYTWOIZE(p) ((((t_ptr_uint)(p)) + 32) & (~(t_ptr_uint)0x1F))

typedef void *t_proxy;

/* The signal fields of t_pxobject on their own. */
typedef struct _pxdata {
    long z_in;
    void *z_proxy;
    long z_disabled;
    short z_count;
    short z_misc;
} t_pxdata;

/* The first member of a signal object's record, in place of t_object. */
typedef struct t_pxobject {
    struct object z_ob;
    long z_in;       /* the inlet a proxy last passed a message through */
    void *z_proxy;   /* the host's record of the object's signal inlets */
    long z_disabled; /* non-zero while muted */
    short z_count;   /* signal inlets */
    short z_misc;    /* Z_NO_INPLACE, Z_PUT_FIRST, ... */
} t_pxobject;

#define MAXLOGSIG 13
#define MAXSIGSIZE (1 << MAXLOGSIG)

/* A signal vector, as the 32-bit chain handed them to dsp methods. */
typedef struct _signal {
    long s_n; /* samples in the vector */
    t_sample *s_vec;
    float s_sr; /* sample rate */
    struct _signal *s_next;
    struct _signal *s_nextused;
    short s_refcount;
    short s_size; /* bytes per sample */
    char *s_ptr;  /* the block to free */
} t_signal;

#ifndef VPTR_TYPEDEF
typedef void *t_vptr;
typedef void *vptr;
#define VPTR_TYPEDEF
#endif

#ifndef PI
#define PI 3.14159265358979323846
#endif
#ifndef TWOPI
#define TWOPI 6.28318530717958647692
#endif
#ifndef PIOVERTWO
#define PIOVERTWO 1.57079632679489661923
#endif

/* Internal callers of dsp_add64 that add a second routine for one object pass this flag. */
#define DSP_ADD64_FLAG_INTERNALITEM (0x00000001)

#define dsp_setup z_dsp_setup
#define dsp_free z_dsp_free
#define PROXY_GETINLET(x) proxy_getinlet(x)

/* The platform's vector-unit paths are never taken: these tests are false, as there. */
#define DSP_OPTIMIZE_MIN 64
#define DSP_SIMPLE_OPTIMIZE_TEST(sigptr) (FALSE)
#define DSP_SIMPLE_OPTIMIZE_TEST_PARAM (FALSE)
#define DSP_COMPLEX_OPTIMIZE_TEST(sigptr) (FALSE)
#define DSP_BUFFERED_OPTIMIZE_TEST(sigptr) (FALSE)

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
/* A 32-bit chain perform routine: takes its argument words, answers the words after them. */
typedef t_int *(*t_perfroutine)(t_int *args);
/* A 64-bit chain perform routine: numins input vectors and numouts output vectors of
 * sampleframes samples (channels of multichannel cords count one each). */
typedef void (*t_perfroutine64)(t_object *x, t_object *dsp64, double **ins, long numins,
                                double **outs, long numouts, long sampleframes, long flags,
                                void *userparam);
#endif

/* ---- the audio state ----
 * Values while audio is on; with it off, those of the last start (44100 and 64 before any). */
int sys_getmaxblksize(void);
int sys_getblksize(void);
float sys_getsr(void);
/* 0: the host never takes the platform's vector-unit paths. */
int sys_optimize(void);
int sys_altivec(void);
int sys_getdspstate(void);
/* Non-zero while audio is on and o is in the running chain. */
int sys_getdspobjdspstate(t_object *o);

/* Starts and stops audio at the sample rate and vector size last used (44100 and 64 at
 * first). Called while a vector runs, they take effect after it. */
void canvas_start_dsp(void);
void canvas_stop_dsp(void);

/* ---- vector helpers ---- */
void set_zero(float *dst, long n);
void set_zero64(double *dst, long n);
void copy_64from32(t_double *dst, const t_float *src, long n);
void copy_32from64(t_float *dst, const t_double *src, long n);

/* ---- building the chain ----
 * The 32-bit chain has been unsupported since Max 6.1: these two add nothing and say so on the
 * console, and an object with a "dsp" method but no "dsp64" is left out of the chain. */
C74_DEPRECATED(void dsp_add(t_perfroutine f, int n, ...));
C74_DEPRECATED(void dsp_addv(t_perfroutine f, int n, void **vector));

/* From a dsp64 method: x's perform routine f, called with userparam for every vector. Several
 * calls add several routines, run in that order. The same as object_method(chain,
 * gensym("dsp_add64"), x, f, flags, userparam). */
void dsp_add64(t_object *chain, t_object *x, t_perfroutine64 f, long flags, void *userparam);

/* In the creation function: nsignals signal inlets (the leftmost is the object's own, the
 * others proxies; a float or int reaching any of them calls the object's float or int method,
 * proxy_getinlet telling which). */
void z_dsp_setup(t_pxobject *x, long nsignals);
/* Changes the number of signal inlets (inlets added or removed on the right); the chain is
 * rebuilt before the next vector. */
void dsp_resize(t_pxobject *x, long nsignals);
/* In the free method, before anything the perform routine reads is freed: takes the object
 * out of the running chain (rebuilt before the next vector) and frees its inlets. */
void z_dsp_free(t_pxobject *x);

/* ---- older helpers ---- */
void *t_resizebytes(char *old, long oldsize, long newsize);
void *t_getbytes(long size);
void *t_freebytes(void *fatso, long size);
/* Argument `which` of argv as a number or a symbol: 0 (or the empty symbol) when it is missing
 * or of another type. */
t_int atom_getintarg(short which, short argc, t_atom *argv);
float atom_getfloatarg(short which, short argc, t_atom *argv);
t_symbol *atom_getsymarg(short which, short argc, t_atom *argv);

/* Makes c a signal class (its objects start with t_pxobject): adds the methods the chain's
 * compiler calls. Call it before class_register. */
void class_dspinit(t_class *c);

END_USING_C_LINKAGE

#endif
