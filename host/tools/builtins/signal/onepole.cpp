// "onepole~", Max's one-pole lowpass filter, as Max's current page gives it: per sample
// y[n] = y[n-1] + a0 (x[n] - y[n-1]), with a0 = sin(fc * pi / nyquist) for the cutoff fc in
// Hz. Inlet 1 is the signal; inlet 2 the cutoff, a signal, or a number while no signal is
// connected. The argument is the cutoff (0 by default), optionally followed by the mode word
// "Hz". "clear" sets y[n-1] to 0, and so does each compile of the chain (audio on, or a change
// of the graph while it runs).
// Chosen where Max's pages are silent (unverified): the cutoff is held to 0..sr/4, where a0
// rises from 0 to 1 (beyond it the formula would make a0 fall again, and a negative cutoff
// would make the filter unstable); a number takes effect at the start of the next vector.
// Left out: the "linear" and "radians" modes (their mapping to a0 is not documented), as
// arguments and as messages: an error each time, and the filter stays in Hz.
#include <cmath>
#include <limits>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_onepole {
    t_pxobject ob;
    double cutoff;        // while no signal reaches inlet 2
    double a0;            // of that cutoff at sr: the sine once per change, not once per vector
    double signal_cutoff; // the last cutoff from a signal (NaN: none yet), and its a0
    double signal_a0;
    double y; // the last output
    double sr;
};

t_class *onepole_class = nullptr;

inline double onepoleCoefficient(double fc, double sr) {
    const double kPi = 3.14159265358979323846264338327950288;
    const double nyquist = sr / 2;
    const double highest = sr / 4;
    const double f = fc > 0 ? (fc < highest ? fc : highest) : 0;
    return std::sin(f * kPi / nyquist);
}

void onepole_number_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                              long frames, long, void *) {
    auto *x = reinterpret_cast<t_onepole *>(ob);
    const double a0 = x->a0;
    const double *in = ins[0];
    double *out = outs[0];
    double y = x->y;
    for (long i = 0; i < frames; ++i) {
        y = y + a0 * (in[i] - y);
        out[i] = y;
    }
    x->y = y;
}

void onepole_signal_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                              long frames, long, void *) {
    auto *x = reinterpret_cast<t_onepole *>(ob);
    const double *in = ins[0];
    const double *cutoff = ins[1];
    double *out = outs[0];
    const double sr = x->sr;
    double y = x->y;
    double fc = x->signal_cutoff;
    double a0 = x->signal_a0;
    for (long i = 0; i < frames; ++i) {
        if (cutoff[i] != fc) { // the sine only when the cutoff moves
            fc = cutoff[i];
            a0 = onepoleCoefficient(fc, sr);
        }
        y = y + a0 * (in[i] - y);
        out[i] = y;
    }
    x->y = y;
    x->signal_cutoff = fc;
    x->signal_a0 = a0;
}

void onepole_dsp64(t_onepole *x, t_object *dsp64, short *count, double samplerate, long, long) {
    x->sr = samplerate;
    x->a0 = onepoleCoefficient(x->cutoff, samplerate);
    x->signal_cutoff = std::numeric_limits<double>::quiet_NaN(); // unequal to any first sample
    x->signal_a0 = 0;
    x->y = 0;
    object_method(dsp64, gensym("dsp_add64"), x,
                  count[1] ? onepole_signal_perform64 : onepole_number_perform64, 0, nullptr);
}

void onepole_float(t_onepole *x, double v) {
    if (proxy_getinlet(&x->ob.z_ob) == 1) {
        x->cutoff = v;
        x->a0 = onepoleCoefficient(v, x->sr);
    } else
        object_error(&x->ob.z_ob, "the left inlet takes a signal; the cutoff goes right");
}

void onepole_int(t_onepole *x, t_atom_long v) {
    onepole_float(x, static_cast<double>(v));
}

void onepole_clear(t_onepole *x) {
    x->y = 0;
}

void onepole_hz(t_onepole *) {}

void onepole_unsupported_mode(t_onepole *x, t_symbol *s, long, t_atom *) {
    object_error(&x->ob.z_ob,
                 "the %s mode is not supported by this host's onepole~; the cutoff "
                 "stays in Hz",
                 s->s_name);
}

void *onepole_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_onepole *>(object_alloc(onepole_class));
    if (!x)
        return nullptr;
    x->sr = sys_getsr();
    const long n = plainArgumentCount(ac, av);
    for (long i = 0; i < n; ++i) {
        if (av[i].a_type == A_LONG || av[i].a_type == A_FLOAT)
            x->cutoff = atom_getfloat(av + i);
        else if (atom_getsym(av + i) != gensym("Hz"))
            onepole_unsupported_mode(x, atom_getsym(av + i), 0, nullptr);
    }
    x->a0 = onepoleCoefficient(x->cutoff, x->sr);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 2);
    outlet_new(x, "signal");
    return x;
}

void onepole_free(t_onepole *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinOnepole() {
    BuiltinClass b{{{"onepole~", &onepole_class}},
                   sizeof(t_onepole),
                   onepole_new,
                   onepole_free,
                   {{"dsp64", onepole_dsp64, {A_CANT}},
                    {"float", onepole_float, {A_FLOAT}},
                    {"int", onepole_int, {A_LONG}},
                    {"clear", onepole_clear},
                    {"Hz", onepole_hz},
                    {"linear", onepole_unsupported_mode, {A_GIMME}},
                    {"radians", onepole_unsupported_mode, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
