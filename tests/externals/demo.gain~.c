/*
 * demo.gain~: a signal times a gain, as the manual's signal operators are written: the gain is
 * the signal reaching the right inlet, or, while nothing feeds that inlet, the last float (or
 * int) sent to it (the creation argument at first).
 *
 * The dsp64 method reads the count array and chooses one of two perform routines; floats are
 * told apart by proxy_getinlet, since dsp_setup made both inlets; the left inlet takes only a
 * signal and says so of a number.
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"

typedef struct _gain {
    t_pxobject ob;
    double gain;
} t_gain;

static t_class *gain_class = NULL;

static void *gain_new(double initial) {
    t_gain *x = (t_gain *)object_alloc(gain_class);
    if (!x)
        return NULL;
    dsp_setup((t_pxobject *)x, 2);
    outlet_new((t_object *)x, "signal");
    x->gain = initial;
    return x;
}

static void gain_float(t_gain *x, double f) {
    if (proxy_getinlet((t_object *)x) == 1)
        x->gain = f;
    else
        object_error((t_object *)x, "the left inlet takes a signal, not the number %g", f);
}

static void gain_int(t_gain *x, t_atom_long n) {
    gain_float(x, (double)n);
}

static void gain_perform64_scalar(t_gain *x, t_object *dsp64, double **ins, long numins,
                                  double **outs, long numouts, long sampleframes, long flags,
                                  void *userparam) {
    double *in = ins[0];
    double *out = outs[0];
    double gain = x->gain;
    long n = sampleframes;
    (void)dsp64;
    (void)numins;
    (void)numouts;
    (void)flags;
    (void)userparam;
    while (n--)
        *out++ = *in++ * gain;
}

static void gain_perform64_signal(t_gain *x, t_object *dsp64, double **ins, long numins,
                                  double **outs, long numouts, long sampleframes, long flags,
                                  void *userparam) {
    double *in = ins[0];
    double *gain = ins[1];
    double *out = outs[0];
    long n = sampleframes;
    (void)x;
    (void)dsp64;
    (void)numins;
    (void)numouts;
    (void)flags;
    (void)userparam;
    while (n--)
        *out++ = *in++ * *gain++;
}

static void gain_dsp64(t_gain *x, t_object *dsp64, short *count, double samplerate,
                       long maxvectorsize, long flags) {
    (void)flags;
    object_post((t_object *)x, "dsp64 at %g Hz, vectors of %ld (sys_getsr %g, sys_getblksize %d)",
                samplerate, maxvectorsize, (double)sys_getsr(), sys_getblksize());
    if (count[1]) {
        object_post((t_object *)x, "gain from the right inlet's signal");
        object_method(dsp64, gensym("dsp_add64"), x, gain_perform64_signal, 0, NULL);
    } else {
        object_post((t_object *)x, "gain from the right inlet's float");
        object_method(dsp64, gensym("dsp_add64"), x, gain_perform64_scalar, 0, NULL);
    }
}

static void gain_assist(t_gain *x, void *b, long m, long a, char *s) {
    (void)x;
    (void)b;
    if (m == ASSIST_INLET)
        strncpy_zero(s, a == 0 ? "(signal) input" : "(signal/float) gain", 512);
    else
        strncpy_zero(s, "(signal) input times gain", 512);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.gain~", (method)gain_new, (method)dsp_free, (long)sizeof(t_gain),
                  (method)NULL, A_DEFFLOAT, 0);
    class_addmethod(c, (method)gain_dsp64, "dsp64", A_CANT, 0);
    class_addmethod(c, (method)gain_float, "float", A_FLOAT, 0);
    class_addmethod(c, (method)gain_int, "int", A_LONG, 0);
    class_addmethod(c, (method)gain_assist, "assist", A_CANT, 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    gain_class = c;
}
