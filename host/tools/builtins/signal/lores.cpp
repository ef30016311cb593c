// "lores~", Max's inexpensive resonant lowpass filter. Inlet 1 is the signal; inlet 2 the cutoff
// in Hz, inlet 3 the resonance 0..1 (0 slightly peaked, 1 as sharp as it goes), each a signal or
// a number while no signal is connected there. The arguments are the cutoff and the resonance
// (0 each by default). "clear" zeroes the state, and so does each compile of the chain.
// Max's page does not give the difference equation; this one is ours (unverified): a two-pole
// lowpass y[n] = g x[n] + 2 r cos(w) y[n-1] - r^2 y[n-2], with w = 2 pi fc / sr, the pole radius
// r = exp(-w / (2 Q)) (held to at most 0.9999), Q = 0.75 / (1 - 0.99 resonance), so 0.75 at
// resonance 0 (a slight peak) and 75 at 1, and g = 1 - 2 r cos(w) + r^2, a gain of 1 at 0 Hz.
// The cutoff is held to 0..sr/2 and the resonance to 0..1, so that the filter stays stable; a
// number takes effect at the start of the next vector.
// Left out: the attributes ("cutoff"/"freq", "resonance"/"q"); an "@name" argument is warned
// about.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_lores {
    t_pxobject ob;
    double cutoff, resonance; // while no signal reaches their inlets
    double y1, y2;
    double sr;
};

t_class *lores_class = nullptr;

struct LoresCoefficients {
    double g, c1, c2; // y = g x + c1 y1 + c2 y2
};

LoresCoefficients loresCoefficients(double fc, double resonance, double sr) {
    const double kPi = 3.14159265358979323846264338327950288;
    const double f = fc > 0 ? (fc < sr / 2 ? fc : sr / 2) : 0;
    const double res = resonance > 0 ? (resonance < 1 ? resonance : 1) : 0;
    const double w = 2 * kPi * f / sr;
    const double q = 0.75 / (1 - 0.99 * res);
    const double r = std::fmin(std::exp(-w / (2 * q)), 0.9999);
    const double c1 = 2 * r * std::cos(w);
    return {1 - c1 + r * r, c1, -r * r};
}

void lores_number_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                            long frames, long, void *) {
    auto *x = reinterpret_cast<t_lores *>(ob);
    const LoresCoefficients k = loresCoefficients(x->cutoff, x->resonance, x->sr);
    const double *in = ins[0];
    double *out = outs[0];
    double y1 = x->y1, y2 = x->y2;
    for (long i = 0; i < frames; ++i) {
        const double y = k.g * in[i] + k.c1 * y1 + k.c2 * y2;
        out[i] = y;
        y2 = y1;
        y1 = y;
    }
    x->y1 = y1;
    x->y2 = y2;
}

// A signal at the cutoff or resonance inlet (the routine's parameter: bit 1 the cutoff, bit 2
// the resonance); the coefficients are computed again only when one of them moves.
void lores_signal_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                            long frames, long, void *connected) {
    auto *x = reinterpret_cast<t_lores *>(ob);
    const t_ptr_int bits = reinterpret_cast<t_ptr_int>(connected);
    const double *cutoff = (bits & 2) ? ins[1] : &x->cutoff;
    const double *resonance = (bits & 4) ? ins[2] : &x->resonance;
    const long cstep = (bits & 2) ? 1 : 0, rstep = (bits & 4) ? 1 : 0;
    const double *in = ins[0];
    double *out = outs[0];
    const double sr = x->sr;
    double fc = cutoff[0], res = resonance[0];
    LoresCoefficients k = loresCoefficients(fc, res, sr);
    double y1 = x->y1, y2 = x->y2;
    for (long i = 0; i < frames; ++i) {
        const double xn = in[i];
        if (cutoff[i * cstep] != fc || resonance[i * rstep] != res) {
            fc = cutoff[i * cstep];
            res = resonance[i * rstep];
            k = loresCoefficients(fc, res, sr);
        }
        const double y = k.g * xn + k.c1 * y1 + k.c2 * y2;
        out[i] = y;
        y2 = y1;
        y1 = y;
    }
    x->y1 = y1;
    x->y2 = y2;
}

void lores_clear(t_lores *x) {
    x->y1 = x->y2 = 0;
}

void lores_dsp64(t_lores *x, t_object *dsp64, short *count, double samplerate, long, long) {
    x->sr = samplerate;
    lores_clear(x);
    const t_ptr_int bits = (count[1] ? 2 : 0) | (count[2] ? 4 : 0);
    if (bits)
        object_method(dsp64, gensym("dsp_add64"), x, lores_signal_perform64, 0,
                      reinterpret_cast<void *>(bits));
    else
        object_method(dsp64, gensym("dsp_add64"), x, lores_number_perform64, 0, nullptr);
}

void lores_float(t_lores *x, double v) {
    switch (proxy_getinlet(&x->ob.z_ob)) {
    case 1: x->cutoff = v; break;
    case 2: x->resonance = v; break;
    default:
        object_error(&x->ob.z_ob, "the left inlet takes a signal; the cutoff and resonance go "
                                  "to the others");
    }
}

void lores_int(t_lores *x, t_atom_long v) {
    lores_float(x, static_cast<double>(v));
}

void *lores_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_lores *>(object_alloc(lores_class));
    if (!x)
        return nullptr;
    x->sr = sys_getsr();
    const long n = plainArgumentCount(ac, av);
    if (n > 0)
        x->cutoff = atom_getfloat(av);
    if (n > 1)
        x->resonance = atom_getfloat(av + 1);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 3);
    outlet_new(x, "signal");
    return x;
}

void lores_free(t_lores *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinLores() {
    BuiltinClass b{{{"lores~", &lores_class}},
                   sizeof(t_lores),
                   lores_new,
                   lores_free,
                   {{"dsp64", lores_dsp64, {A_CANT}},
                    {"float", lores_float, {A_FLOAT}},
                    {"int", lores_int, {A_LONG}},
                    {"clear", lores_clear}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
