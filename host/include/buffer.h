/*
 * Host interface: the buffer~ object's own record, which older externals read directly (the
 * name's s_thing is the buffer~ bound to it). The host keeps every field below that it names
 * current; the window, selection and display fields are kept at zero (there is no window).
 * New code uses the functions of ext_buffer.h instead.
 */
#ifndef MAXHOST_BUFFER_H
#define MAXHOST_BUFFER_H

#include "ext_obex.h"
#include "ext_systhread.h"
#include "ext_critical.h"
#include "ext_atomic.h"
#include "ext_buffer.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

enum { MAXCHAN = 4 };

/* Indexes of b_inst, an AIFF file's instrument data (never filled in this host). */
enum {
    bi_basefreq = 0,
    bi_detune,
    bi_lowfreq,
    bi_hifreq,
    bi_lowvel,
    bi_hivel,
    bi_gain,
    bi_numparams
};

struct _buffer {
    t_object b_obj;
    long b_valid; /* 0 while a read, resize or edit changes the samples */
    float *b_samples;
    long b_frames;
    long b_nchans;
    long b_size; /* b_frames * b_nchans */
    float b_sr;
    float b_1oversr;
    float b_msr;     /* samples per millisecond */
    float *b_memory; /* b_padding frames before b_samples */
    t_symbol *b_name;
    short b_vol;
    short b_space;
    long b_susloopstart;
    long b_susloopend;
    long b_relloopstart;
    long b_relloopend;
    short b_inst[bi_numparams];
    void *b_wind;
    double b_pixperfr;
    double b_frperpix;
    long b_imagesize;
    short b_unusedshort1;
    short b_unusedshort2;
    long b_scrollscale;
    long b_selbegin[MAXCHAN];
    long b_selend[MAXCHAN];
    long b_zoom;
    long b_zim[11];
    void *b_mouseout;
    long b_format;
    t_symbol *b_filename; /* last file read */
    long b_oldnchans;
    void *b_doneout;
    long b_outputbytes;
    long b_modtime;
    struct _buffer *b_peer;
    t_bool b_owner;
    long b_outputfmt;
    t_int32_atomic b_inuse; /* readers between buffer_locksamples and buffer_unlocksamples */
    void *b_dspchain;
    long b_padding;
    long b_paddingchanged;
    t_object *b_jsoundfile;
    t_systhread_mutex b_mutex;
    long b_wasvalid;
    method b_custom_error_handler_fn;
    t_object *b_custom_error_handler;
    t_clock *b_dirty_clock;
    t_qelem *b_dirty_qelem;
    t_bool b_dirty_done;
    t_filepath b_filevol;
};

#ifdef C74_BUFFER_INTERNAL
typedef struct _buffer t_buffer;
#else
C74_DEPRECATED(typedef struct _buffer t_buffer);
#endif

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

#endif
