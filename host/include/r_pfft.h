/*
 * Host interface: the public record of a FFT subpatcher, as an object inside one reads
 * it (frame size, hop, offset, the index into the current frame, half or full spectrum).
 */
#ifndef MAXHOST_R_PFFT_H
#define MAXHOST_R_PFFT_H

#include "ext_prefix.h"
#include "ext_mess.h"
#include "z_dsp.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _pfftpub {
    t_pxobject x_obj;
    t_object *x_parent;        /* the patcher holding the FFT subpatcher's box */
    t_object *x_patcher;       /* the subpatcher it runs */
    struct _dspchain *x_chain; /* the chain of the subpatcher's objects */
    long x_fftsize;            /* samples per frame */
    long x_ffthop;             /* samples from one frame's start to the next */
    long x_fftoffset;          /* samples before the first frame starts */
    long x_fftindex;           /* where the current vector sits in the frame */
    short x_fullspect;         /* 0: half the spectrum; 1: the full, mirrored one */
} t_pfftpub;
#endif

#endif
