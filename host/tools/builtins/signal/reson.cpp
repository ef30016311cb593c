// "reson~", Max's resonant bandpass filter, with the equation of Max's current page: per sample
// y[n] = gain (x[n] - r x[n-2]) + c1 y[n-1] + c2 y[n-2], Q = centre frequency / bandwidth.
// Inlet 1 is the signal (and a list "gain cf q"); inlets 2, 3 and 4 the gain, the centre
// frequency in Hz and Q, each a signal or a number while no signal is connected there. The
// arguments are the gain (0), the centre frequency (0) and Q (0.01). "clear" zeroes the state,
// and so does each compile of the chain.
// Max's page does not say how r, c1 and c2 come from the centre frequency and Q; ours
// (unverified): the pole radius R = exp(-pi bandwidth / sr) (held to at most 0.9999), r = R (the
// zeros at plus and minus sqrt(R)), c1 = 2 R cos(2 pi cf / sr), c2 = -R^2. The centre frequency
// is held to 0..sr/2 and Q to at least 0.01, so that the filter stays stable; a number takes
// effect at the start of the next vector; a list entry for an inlet with a signal is kept and
// used once the signal goes.
// Left out: the attributes ("gain", "cf"/"freq", "q"); an "@name" argument is warned about.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_reson {
    t_pxobject ob;
    double parameter[3]; // gain, cf, Q while no signal reaches their inlets
    double x1, x2, y1, y2;
    double sr;
};

t_class *reson_class = nullptr;

struct ResonCoefficients {
    double r, c1, c2;
};

ResonCoefficients resonCoefficients(double cf, double q, double sr) {
    const double kPi = 3.14159265358979323846264338327950288;
    const double f = cf > 0 ? (cf < sr / 2 ? cf : sr / 2) : 0;
    const double bandwidth = f / (q > 0.01 ? q : 0.01);
    const double radius = std::fmin(std::exp(-kPi * bandwidth / sr), 0.9999);
    return {radius, 2 * radius * std::cos(2 * kPi * f / sr), -radius * radius};
}

// The routine's parameter holds a bit per parameter inlet with a signal (bit k for inlet k);
// each parameter is read through a pointer that steps through its signal or stays on the
// number, and r, c1, c2 are computed again only when the centre frequency or Q moves.
void reson_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                     long, void *connected) {
    auto *x = reinterpret_cast<t_reson *>(ob);
    const t_ptr_int bits = reinterpret_cast<t_ptr_int>(connected);
    const double *p[3];
    long step[3];
    for (long k = 0; k < 3; ++k) {
        const bool signal = (bits >> (k + 1)) & 1;
        p[k] = signal ? ins[k + 1] : &x->parameter[k];
        step[k] = signal ? 1 : 0;
    }
    const double *in = ins[0];
    double *out = outs[0];
    const double sr = x->sr;
    double cf = p[1][0], q = p[2][0];
    ResonCoefficients c = resonCoefficients(cf, q, sr);
    double x1 = x->x1, x2 = x->x2, y1 = x->y1, y2 = x->y2;
    for (long i = 0; i < frames; ++i) {
        const double xn = in[i];
        const double gain = p[0][i * step[0]];
        if (p[1][i * step[1]] != cf || p[2][i * step[2]] != q) {
            cf = p[1][i * step[1]];
            q = p[2][i * step[2]];
            c = resonCoefficients(cf, q, sr);
        }
        const double y = gain * (xn - c.r * x2) + c.c1 * y1 + c.c2 * y2;
        out[i] = y;
        x2 = x1;
        x1 = xn;
        y2 = y1;
        y1 = y;
    }
    x->x1 = x1;
    x->x2 = x2;
    x->y1 = y1;
    x->y2 = y2;
}

void reson_clear(t_reson *x) {
    x->x1 = x->x2 = x->y1 = x->y2 = 0;
}

void reson_dsp64(t_reson *x, t_object *dsp64, short *count, double samplerate, long, long) {
    x->sr = samplerate;
    reson_clear(x);
    t_ptr_int bits = 0;
    for (long k = 1; k <= 3; ++k)
        if (count[k])
            bits |= 1L << k;
    object_method(dsp64, gensym("dsp_add64"), x, reson_perform64, 0,
                  reinterpret_cast<void *>(bits));
}

void reson_float(t_reson *x, double v) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    if (inlet >= 1 && inlet <= 3)
        x->parameter[inlet - 1] = v;
    else
        object_error(&x->ob.z_ob, "the left inlet takes a signal or a list of gain, centre "
                                  "frequency and Q");
}

void reson_int(t_reson *x, t_atom_long v) {
    reson_float(x, static_cast<double>(v));
}

void reson_list(t_reson *x, t_symbol *, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob.z_ob) != 0) {
        object_error(&x->ob.z_ob, "a list of gain, centre frequency and Q goes to the left inlet");
        return;
    }
    if (ac > 3) {
        object_error(&x->ob.z_ob,
                     "a list of at most three numbers (gain, centre frequency, Q); "
                     "%ld given",
                     ac);
        return;
    }
    for (long k = 0; k < ac; ++k)
        x->parameter[k] = atom_getfloat(av + k);
}

void *reson_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_reson *>(object_alloc(reson_class));
    if (!x)
        return nullptr;
    x->sr = sys_getsr();
    x->parameter[2] = 0.01;
    const long n = plainArgumentCount(ac, av);
    if (n > 3)
        object_error(&x->ob.z_ob, "at most three arguments (gain, centre frequency, Q); the rest "
                                  "ignored");
    for (long k = 0; k < n && k < 3; ++k)
        x->parameter[k] = atom_getfloat(av + k);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 4);
    outlet_new(x, "signal");
    return x;
}

void reson_free(t_reson *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinReson() {
    BuiltinClass b{{{"reson~", &reson_class}},
                   sizeof(t_reson),
                   reson_new,
                   reson_free,
                   {{"dsp64", reson_dsp64, {A_CANT}},
                    {"float", reson_float, {A_FLOAT}},
                    {"int", reson_int, {A_LONG}},
                    {"list", reson_list, {A_GIMME}},
                    {"clear", reson_clear}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
