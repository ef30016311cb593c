/*
 * demo.mc~ [N]: a multichannel signal object as the MC chapter teaches. Its inlet takes every
 * channel of what reaches it (Z_MC_INLETS); its one outlet ("multichannelsignal") has N
 * channels, or, with no N, as many as its input: inputchanged hears the input's count and
 * multichanneloutputs answers it (the auto-adapting conversation). Output channel C (from 0)
 * is input channel C, or C modulo the input's count when there are fewer, times C + 1.
 *
 * The dsp64 method asks the chain for its channel counts (getnuminputchannels,
 * getnumoutputchannels) and posts them. The perform routine keeps the last sample of each
 * output channel (the first 16), and "report" posts them: what a plain object after it, which
 * sees only the first channel, cannot show.
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"

#define MC_KEPT 16

typedef struct _mc {
    t_pxobject ob;
    long fixed;
    long outputs;
    long kept;
    double last[MC_KEPT];
} t_mc;

static t_class *mc_class = NULL;

static void *mc_new(t_atom_long n) {
    t_mc *x = (t_mc *)object_alloc(mc_class);
    if (!x)
        return NULL;
    dsp_setup((t_pxobject *)x, 1);
    x->ob.z_misc |= Z_MC_INLETS;
    outlet_new((t_object *)x, "multichannelsignal");
    x->fixed = n > 0 ? (long)n : 0;
    /* Until inputchanged says otherwise, the chapter's advice: one channel. */
    x->outputs = x->fixed ? x->fixed : 1;
    x->kept = 0;
    return x;
}

static long mc_multichanneloutputs(t_mc *x, long index) {
    (void)index;
    return x->outputs;
}

static long mc_inputchanged(t_mc *x, long index, long count) {
    (void)index;
    if (x->fixed || count == x->outputs)
        return false;
    x->outputs = count;
    return true;
}

static void mc_perform64(t_mc *x, t_object *dsp64, double **ins, long numins, double **outs,
                         long numouts, long sampleframes, long flags, void *userparam) {
    long c, i;
    (void)dsp64;
    (void)flags;
    (void)userparam;
    for (c = 0; c < numouts; ++c) {
        double *in = ins[c % numins];
        double *out = outs[c];
        double factor = (double)(c + 1);
        for (i = 0; i < sampleframes; ++i)
            out[i] = in[i] * factor;
        if (c < MC_KEPT && sampleframes > 0)
            x->last[c] = out[sampleframes - 1];
    }
    x->kept = numouts < MC_KEPT ? numouts : MC_KEPT;
}

static void mc_report(t_mc *x) {
    char text[MC_KEPT * 32] = "";
    long c;
    size_t used = 0;
    for (c = 0; c < x->kept; ++c)
        used += (size_t)snprintf_zero(text + used, sizeof(text) - used, " %g", x->last[c]);
    object_post((t_object *)x, "last samples of %ld channels:%s", x->kept, text);
}

static void mc_dsp64(t_mc *x, t_object *dsp64, short *count, double samplerate, long maxvectorsize,
                     long flags) {
    long ins = (long)object_method(dsp64, gensym("getnuminputchannels"), x, 0);
    long outs = (long)object_method(dsp64, gensym("getnumoutputchannels"), x, 0);
    (void)count;
    (void)samplerate;
    (void)maxvectorsize;
    (void)flags;
    object_post((t_object *)x, "dsp64: %ld input channels, %ld output channels", ins, outs);
    object_method(dsp64, gensym("dsp_add64"), x, mc_perform64, 0, NULL);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.mc~", (method)mc_new, (method)dsp_free, (long)sizeof(t_mc), (method)NULL,
                  A_DEFLONG, 0);
    class_addmethod(c, (method)mc_dsp64, "dsp64", A_CANT, 0);
    class_addmethod(c, (method)mc_multichanneloutputs, "multichanneloutputs", A_CANT, 0);
    class_addmethod(c, (method)mc_inputchanged, "inputchanged", A_CANT, 0);
    class_addmethod(c, (method)mc_report, "report", 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    mc_class = c;
}
