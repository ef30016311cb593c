// "mstosamps~" and "sampstoms~", Max's conversions between milliseconds and samples at the
// sample rate: a signal at the inlet leaves outlet 1 converted sample for sample
// (ms * sr / 1000 samples, samples * 1000 / sr ms, fractions kept); an int or float at the
// inlet leaves outlet 2 as a float, converted at the current sample rate, audio on or off.
// Chosen where Max's pages are silent (unverified): outlet 1 sends 0 while no signal is
// connected (a number is converted for outlet 2 only); the signal's rate is the one the chain
// gave the object (inside pfft~, the frames' rate).
// Left out: nothing of what the pages list.
#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_ms_samples {
    t_pxobject ob;
    void *number_outlet;
    double sr; // the chain's, for the signal
};

t_class *mstosamps_class = nullptr;
t_class *sampstoms_class = nullptr;

inline double mstosampsOf(double ms, double sr) {
    return ms * sr / 1000;
}

inline double sampstomsOf(double samples, double sr) {
    return samples * 1000 / sr;
}

template <double (*Convert)(double, double)>
void msSamplesPerform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                        long frames, long, void *) {
    const double sr = reinterpret_cast<t_ms_samples *>(ob)->sr;
    const double *in = ins[0];
    double *out = outs[0];
    for (long i = 0; i < frames; ++i)
        out[i] = Convert(in[i], sr);
}

template <double (*Convert)(double, double)>
void msSamplesDsp64(t_ms_samples *x, t_object *dsp64, short *, double samplerate, long, long) {
    x->sr = samplerate;
    object_method(dsp64, gensym("dsp_add64"), x, msSamplesPerform64<Convert>, 0, nullptr);
}

template <double (*Convert)(double, double)>
void msSamplesFloat(t_ms_samples *x, double v) {
    outlet_float(x->number_outlet, Convert(v, sys_getsr()));
}

template <double (*Convert)(double, double)>
void msSamplesInt(t_ms_samples *x, t_atom_long v) {
    msSamplesFloat<Convert>(x, static_cast<double>(v));
}

void *msSamplesNew(t_class *c, long ac, t_atom *av) {
    auto *x = static_cast<t_ms_samples *>(object_alloc(c));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    x->sr = sys_getsr();
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "%s takes no arguments; ignored", object_classname(x)->s_name);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    x->number_outlet = floatout(x); // outlets are made right to left
    outlet_new(x, "signal");
    return x;
}

void *mstosampsNew(t_symbol *, long ac, t_atom *av) {
    return msSamplesNew(mstosamps_class, ac, av);
}

void *sampstomsNew(t_symbol *, long ac, t_atom *av) {
    return msSamplesNew(sampstoms_class, ac, av);
}

void ms_samples_free(t_ms_samples *x) {
    dsp_free(&x->ob);
}

template <double (*Convert)(double, double), typename New>
BuiltinClass msSamplesClass(const char *name, t_class **c, New *creator) {
    BuiltinClass b{{{name, c}},
                   sizeof(t_ms_samples),
                   creator,
                   ms_samples_free,
                   {{"dsp64", msSamplesDsp64<Convert>, {A_CANT}},
                    {"float", msSamplesFloat<Convert>, {A_FLOAT}},
                    {"int", msSamplesInt<Convert>, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace

BuiltinClass builtinMstosamps() {
    return msSamplesClass<mstosampsOf>("mstosamps~", &mstosamps_class, mstosampsNew);
}

BuiltinClass builtinSampstoms() {
    return msSamplesClass<sampstomsOf>("sampstoms~", &sampstoms_class, sampstomsNew);
}

} // namespace maxhost_tool
