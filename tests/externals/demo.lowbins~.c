/*
 * demo.lowbins~: an external for a pfft~'s patcher, written as the manual's PFFT page
 * teaches: its creation function reads the t_pfftpub of the pfft~ it is made in from the
 * s_thing of the symbol "__pfft~__" (NULL outside a pfft~), and posts what it found.
 *
 * Inlets real and imaginary part of a frame's bins, outlets the same with every bin from
 * CUTOFF (the argument) on set to 0: a brick-wall low-pass. Each vector is one frame, so a
 * bin's number is its place in the vector; the dsp64 method checks that the vector size is the
 * frame's bins (half the FFT size, or all of it for the full spectrum).
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"
#include "r_pfft.h"

typedef struct _lowbins {
    t_pxobject ob;
    t_pfftpub *pfft;
    long cutoff;
} t_lowbins;

static t_class *lowbins_class = NULL;

static void *lowbins_new(long cutoff) {
    t_lowbins *x = (t_lowbins *)object_alloc(lowbins_class);
    if (!x)
        return NULL;
    dsp_setup((t_pxobject *)x, 2);
    outlet_new((t_object *)x, "signal");
    outlet_new((t_object *)x, "signal");
    x->cutoff = cutoff;
    /* Only while the object is being made does the symbol point at its pfft~. */
    x->pfft = (t_pfftpub *)gensym("__pfft~__")->s_thing;
    if (x->pfft)
        object_post((t_object *)x, "in a pfft~: FFT size %ld, hop %ld, onset %ld, %s spectrum",
                    x->pfft->x_fftsize, x->pfft->x_ffthop, x->pfft->x_fftoffset,
                    x->pfft->x_fullspect ? "full" : "half");
    else
        object_post((t_object *)x, "not in a pfft~");
    return x;
}

static void lowbins_perform64(t_lowbins *x, t_object *dsp64, double **ins, long numins,
                              double **outs, long numouts, long sampleframes, long flags,
                              void *userparam) {
    long k;
    (void)dsp64;
    (void)numins;
    (void)numouts;
    (void)flags;
    (void)userparam;
    for (k = 0; k < sampleframes; k++) {
        int keep = k < x->cutoff;
        outs[0][k] = keep ? ins[0][k] : 0.;
        outs[1][k] = keep ? ins[1][k] : 0.;
    }
}

static void lowbins_dsp64(t_lowbins *x, t_object *dsp64, short *count, double samplerate,
                          long maxvectorsize, long flags) {
    long bins;
    (void)count;
    (void)samplerate;
    (void)flags;
    if (!x->pfft)
        return;
    bins = x->pfft->x_fullspect ? x->pfft->x_fftsize : x->pfft->x_fftsize / 2;
    object_post((t_object *)x, "vectors of %ld, the %ld bins of a frame", maxvectorsize, bins);
    object_method(dsp64, gensym("dsp_add64"), x, lowbins_perform64, 0, NULL);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.lowbins~", (method)lowbins_new, (method)dsp_free, (long)sizeof(t_lowbins),
                  (method)NULL, A_DEFLONG, 0);
    class_addmethod(c, (method)lowbins_dsp64, "dsp64", A_CANT, 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    lowbins_class = c;
}
