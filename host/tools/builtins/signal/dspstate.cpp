// "dspstate~", Max's audio state reporter: when audio starts or stops, and on bang, it sends
// from right to left the I/O vector size (outlet 4, int), the signal vector size (outlet 3,
// int), the sample rate (outlet 2, float) and 1 or 0 for audio on or off (outlet 1, int). Its
// inlet takes a signal, whose rate and vector size it reports (inside pfft~ they are those of
// the frames).
// Chosen where Max's pages are silent (unverified): the host has no I/O vector, so outlet 4
// sends the signal vector size too; before audio has run, the values are the host's current
// settings; a signal connected or not, the values are those the chain gave this object when
// audio last started.
// Left out: nothing of what the pages list.
#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_dspstate {
    t_pxobject ob;
    void *on_outlet;
    void *rate_outlet;
    void *vector_outlet;
    void *io_outlet;
    double samplerate; // 0: audio has not run
    long vectorsize;
};

t_class *dspstate_class = nullptr;

void dspstate_perform64(t_object *, t_object *, double **, long, double **, long, long, long,
                        void *) {}

void dspstate_dsp64(t_dspstate *x, t_object *dsp64, short *, double samplerate, long maxvectorsize,
                    long) {
    x->samplerate = samplerate;
    x->vectorsize = maxvectorsize;
    // A routine that does nothing: the object only needs to be told the chain's settings.
    object_method(dsp64, gensym("dsp_add64"), x, dspstate_perform64, 0, nullptr);
}

void dspstateReport(t_dspstate *x, long on) {
    const double sr = x->samplerate > 0 ? x->samplerate : sys_getsr();
    const long vs = x->samplerate > 0 ? x->vectorsize : sys_getblksize();
    outlet_int(x->io_outlet, vs);
    outlet_int(x->vector_outlet, vs);
    outlet_float(x->rate_outlet, sr);
    outlet_int(x->on_outlet, on);
}

void dspstate_dspstate(t_dspstate *x, long on) {
    dspstateReport(x, on != 0);
}

void dspstate_bang(t_dspstate *x) {
    dspstateReport(x, sys_getdspstate() != 0);
}

void *dspstate_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_dspstate *>(object_alloc(dspstate_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "dspstate~ takes no arguments; ignored");
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    x->io_outlet = intout(x); // outlets are made right to left
    x->vector_outlet = intout(x);
    x->rate_outlet = floatout(x);
    x->on_outlet = intout(x);
    return x;
}

void dspstate_free(t_dspstate *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinDspstateSignal() {
    BuiltinClass b{{{"dspstate~", &dspstate_class}},
                   sizeof(t_dspstate),
                   dspstate_new,
                   dspstate_free,
                   {{"dsp64", dspstate_dsp64, {A_CANT}},
                    {"dspstate", dspstate_dspstate, {A_CANT}},
                    {"bang", dspstate_bang}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
