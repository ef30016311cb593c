// "change~", Max's signal direction detector: per sample 1 when the input is above the sample
// before it, 0 when equal, -1 when below. A float or int at the inlet sets the stored previous
// sample.
// Chosen where Max's pages are silent (unverified): the first sample after each start of audio
// is compared with 0; a number's new previous sample is compared with the first sample of the
// next vector.
// Left out: nothing of what the pages list.
#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_change_signal {
    t_pxobject ob;
    double previous;
};

t_class *change_signal_class = nullptr;

void change_signal_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                             long frames, long, void *) {
    auto *x = reinterpret_cast<t_change_signal *>(ob);
    const double *in = ins[0];
    double *out = outs[0];
    double previous = x->previous;
    for (long i = 0; i < frames; ++i) {
        const double v = in[i]; // read before the write: in and out may be one vector
        out[i] = static_cast<double>((v > previous) - (v < previous));
        previous = v;
    }
    x->previous = previous;
}

void change_signal_dsp64(t_change_signal *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, change_signal_perform64, 0, nullptr);
}

void change_signal_dspstate(t_change_signal *x, long on) {
    if (on)
        x->previous = 0;
}

void change_signal_float(t_change_signal *x, double v) {
    x->previous = v;
}

void change_signal_int(t_change_signal *x, t_atom_long v) {
    x->previous = static_cast<double>(v);
}

void *change_signal_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_change_signal *>(object_alloc(change_signal_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "change~ takes no arguments; ignored");
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    outlet_new(x, "signal");
    return x;
}

void change_signal_free(t_change_signal *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinChangeSignal() {
    BuiltinClass b{{{"change~", &change_signal_class}},
                   sizeof(t_change_signal),
                   change_signal_new,
                   change_signal_free,
                   {{"dsp64", change_signal_dsp64, {A_CANT}},
                    {"dspstate", change_signal_dspstate, {A_CANT}},
                    {"float", change_signal_float, {A_FLOAT}},
                    {"int", change_signal_int, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
