/*
 * demo.reverse~: each signal vector reversed in time (the last sample of a vector first). The
 * loop writes the first output sample from the last input sample, so it must have read the
 * whole input before its output overwrites it: the object says Z_NO_INPLACE, and the host then
 * never gives its input and output the same memory. The "check" message posts whether every
 * vector so far came with the two apart.
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"

typedef struct _reverse {
    t_pxobject ob;
    long vectors;
    long shared;
} t_reverse;

static t_class *reverse_class = NULL;

static void *reverse_new(void) {
    t_reverse *x = (t_reverse *)object_alloc(reverse_class);
    if (!x)
        return NULL;
    dsp_setup((t_pxobject *)x, 1);
    x->ob.z_misc |= Z_NO_INPLACE;
    outlet_new((t_object *)x, "signal");
    x->vectors = 0;
    x->shared = 0;
    return x;
}

static void reverse_perform64(t_reverse *x, t_object *dsp64, double **ins, long numins,
                              double **outs, long numouts, long sampleframes, long flags,
                              void *userparam) {
    double *in = ins[0];
    double *out = outs[0];
    long i;
    (void)dsp64;
    (void)numins;
    (void)numouts;
    (void)flags;
    (void)userparam;
    ++x->vectors;
    if (in == out)
        ++x->shared;
    for (i = 0; i < sampleframes; ++i)
        out[i] = in[sampleframes - 1 - i];
}

static void reverse_dsp64(t_reverse *x, t_object *dsp64, short *count, double samplerate,
                          long maxvectorsize, long flags) {
    (void)count;
    (void)samplerate;
    (void)maxvectorsize;
    (void)flags;
    object_method(dsp64, gensym("dsp_add64"), x, reverse_perform64, 0, NULL);
}

static void reverse_check(t_reverse *x) {
    if (x->shared)
        object_error((t_object *)x, "%ld of %ld vectors had input and output in one place",
                     x->shared, x->vectors);
    else
        object_post((t_object *)x, "%ld vectors, input and output apart in each", x->vectors);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.reverse~", (method)reverse_new, (method)dsp_free, (long)sizeof(t_reverse),
                  (method)NULL, 0);
    class_addmethod(c, (method)reverse_dsp64, "dsp64", A_CANT, 0);
    class_addmethod(c, (method)reverse_check, "check", 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    reverse_class = c;
}
