/*
 * sigtest~ INLETS OUTLETS [VALUE] [ramp] [mc CHANNELS]: a signal object for the audio script
 * tests. Each output sample is VALUE plus every input channel at that sample (plus the count of
 * samples since audio started, with "ramp"). A float into any inlet sets VALUE and is posted
 * with the inlet proxy_getinlet names; "dspstate" is posted. With "mc CHANNELS" its outlets
 * are multichannel and its inlets take every channel.
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"

typedef struct _sigtest {
    t_pxobject ob;
    double value;
    long ramp;
    long count;
    long mc;
} t_sigtest;

static t_class *sigtest_class;

static void sigtest_perform64(t_sigtest *x, t_object *dsp64, double **ins, long numins,
                              double **outs, long numouts, long frames, long flags,
                              void *userparam) {
    long i, k;
    for (i = 0; i < frames; i++) {
        double s = x->value + (x->ramp ? (double)(x->count + i) : 0.);
        for (k = 0; k < numins; k++)
            s += ins[k][i];
        for (k = 0; k < numouts; k++)
            outs[k][i] = s;
    }
    x->count += frames;
}

static void sigtest_dsp64(t_sigtest *x, t_object *dsp64, short *count, double samplerate,
                          long maxvectorsize, long flags) {
    x->count = 0;
    object_method(dsp64, gensym("dsp_add64"), x, sigtest_perform64, 0, NULL);
}

static void sigtest_float(t_sigtest *x, double f) {
    x->value = f;
    object_post((t_object *)x, "float %g in inlet %ld", f, proxy_getinlet((t_object *)x));
}

static void sigtest_int(t_sigtest *x, long n) {
    sigtest_float(x, (double)n);
}

static void sigtest_dspstate(t_sigtest *x, long on) {
    object_post((t_object *)x, "dspstate %ld", on);
}

static long sigtest_multichanneloutputs(t_sigtest *x, long index) {
    return x->mc;
}

static void *sigtest_new(t_symbol *s, long argc, t_atom *argv) {
    t_sigtest *x = (t_sigtest *)object_alloc(sigtest_class);
    long inlets = argc > 0 ? atom_getlong(argv) : 1;
    long outlets = argc > 1 ? atom_getlong(argv + 1) : 1;
    long i;
    if (!x)
        return NULL;
    x->value = argc > 2 ? atom_getfloat(argv + 2) : 0.;
    for (i = 3; i < argc; i++) {
        if (atom_getsym(argv + i) == gensym("ramp"))
            x->ramp = 1;
        else if (atom_getsym(argv + i) == gensym("mc") && i + 1 < argc)
            x->mc = atom_getlong(argv + ++i);
    }
    dsp_setup((t_pxobject *)x, inlets);
    if (x->mc > 0)
        x->ob.z_misc |= Z_MC_INLETS;
    for (i = 0; i < outlets; i++)
        outlet_new(x, x->mc > 0 ? "multichannelsignal" : "signal");
    return x;
}

static void sigtest_free(t_sigtest *x) {
    dsp_free((t_pxobject *)x);
}

void ext_main(void *r) {
    t_class *c = class_new("sigtest~", (method)sigtest_new, (method)sigtest_free, sizeof(t_sigtest),
                           0L, A_GIMME, 0);
    class_addmethod(c, (method)sigtest_dsp64, "dsp64", A_CANT, 0);
    class_addmethod(c, (method)sigtest_float, "float", A_FLOAT, 0);
    class_addmethod(c, (method)sigtest_int, "int", A_LONG, 0);
    class_addmethod(c, (method)sigtest_dspstate, "dspstate", A_CANT, 0);
    class_addmethod(c, (method)sigtest_multichanneloutputs, "multichanneloutputs", A_CANT, 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    sigtest_class = c;
}
