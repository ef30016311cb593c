// "biquad~", Max's two-pole two-zero filter, as every version of Max's page gives it: per sample
// y[n] = a0 x[n] + a1 x[n-1] + a2 x[n-2] - b1 y[n-1] - b2 y[n-2]. Inlet 1 is the signal (and a
// list of the five coefficients a0 a1 a2 b1 b2); inlets 2 to 6 are a0, a1, a2, b1 and b2, each a
// signal or a number while no signal is connected there. The arguments are up to five numbers,
// the coefficients in that order. "clear" zeroes x[n-1], x[n-2], y[n-1] and y[n-2], and so does
// each compile of the chain (audio on, or a change of the graph while it runs).
// Chosen where Max's pages are silent (unverified): coefficients not given are 0 (so that a
// biquad~ without arguments is silent); a number takes effect at the start of the next vector; a
// list of fewer than five sets the first ones, more than five is an error and sets none; a list
// entry for an inlet with a signal is kept and used once the signal goes.
// Left out: the "smooth" attribute (coefficient changes take effect at once) and the other
// attributes; an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr long kCoefficients = 5; // a0 a1 a2 b1 b2

struct t_biquad {
    t_pxobject ob;
    double coefficient[kCoefficients]; // while no signal reaches their inlets
    double x1, x2, y1, y2;
};

t_class *biquad_class = nullptr;

// The filter's loop, with the coefficients of sample i from `c(k, i)` (k = 0..4 for a0 a1 a2
// b1 b2): constants for the number routine, so the compiler keeps them in registers.
template <typename Coefficients>
void biquadRun(t_biquad *x, const double *in, double *out, long frames, Coefficients c) {
    double x1 = x->x1, x2 = x->x2, y1 = x->y1, y2 = x->y2;
    for (long i = 0; i < frames; ++i) {
        const double xn = in[i];
        const double yn = c(0, i) * xn + c(1, i) * x1 + c(2, i) * x2 - c(3, i) * y1 - c(4, i) * y2;
        out[i] = yn;
        x2 = x1;
        x1 = xn;
        y2 = y1;
        y1 = yn;
    }
    x->x1 = x1;
    x->x2 = x2;
    x->y1 = y1;
    x->y2 = y2;
}

// Every coefficient a number.
void biquad_number_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                             long frames, long, void *) {
    auto *x = reinterpret_cast<t_biquad *>(ob);
    const double a0 = x->coefficient[0], a1 = x->coefficient[1], a2 = x->coefficient[2];
    const double b1 = x->coefficient[3], b2 = x->coefficient[4];
    const double constants[kCoefficients] = {a0, a1, a2, b1, b2};
    biquadRun(x, ins[0], outs[0], frames, [&](long k, long) { return constants[k]; });
}

// Some coefficient a signal: each read through a pointer that steps through its signal or stays
// on the number (a step of 0), so one loop serves every mix. The routine's parameter holds a bit
// per coefficient inlet with a signal (bit k for inlet k).
void biquad_signal_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                             long frames, long, void *connected) {
    auto *x = reinterpret_cast<t_biquad *>(ob);
    const double *c[kCoefficients];
    long step[kCoefficients];
    for (long k = 0; k < kCoefficients; ++k) {
        const bool signal = (reinterpret_cast<t_ptr_int>(connected) >> (k + 1)) & 1;
        c[k] = signal ? ins[k + 1] : &x->coefficient[k];
        step[k] = signal ? 1 : 0;
    }
    biquadRun(x, ins[0], outs[0], frames, [&](long k, long i) { return c[k][i * step[k]]; });
}

void biquad_clear(t_biquad *x) {
    x->x1 = x->x2 = x->y1 = x->y2 = 0;
}

void biquad_dsp64(t_biquad *x, t_object *dsp64, short *count, double, long, long) {
    biquad_clear(x);
    bool any = false;
    for (long k = 1; k <= kCoefficients; ++k)
        any = any || count[k];
    if (!any) {
        object_method(dsp64, gensym("dsp_add64"), x, biquad_number_perform64, 0, nullptr);
        return;
    }
    long flags = 0;
    for (long k = 1; k <= kCoefficients; ++k)
        if (count[k])
            flags |= 1L << k;
    object_method(dsp64, gensym("dsp_add64"), x, biquad_signal_perform64, 0,
                  reinterpret_cast<void *>(flags));
}

void biquad_float(t_biquad *x, double v) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    if (inlet >= 1 && inlet <= kCoefficients)
        x->coefficient[inlet - 1] = v;
    else
        object_error(&x->ob.z_ob, "the left inlet takes a signal or a list of five coefficients");
}

void biquad_int(t_biquad *x, t_atom_long v) {
    biquad_float(x, static_cast<double>(v));
}

void biquad_list(t_biquad *x, t_symbol *, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob.z_ob) != 0) {
        object_error(&x->ob.z_ob, "a list of coefficients goes to the left inlet");
        return;
    }
    if (ac > kCoefficients) {
        object_error(&x->ob.z_ob, "a list of at most five coefficients (a0 a1 a2 b1 b2); %ld given",
                     ac);
        return;
    }
    for (long k = 0; k < ac; ++k)
        x->coefficient[k] = atom_getfloat(av + k);
}

void *biquad_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_biquad *>(object_alloc(biquad_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    if (n > kCoefficients)
        object_error(&x->ob.z_ob, "at most five coefficients (a0 a1 a2 b1 b2); the rest ignored");
    for (long k = 0; k < n && k < kCoefficients; ++k)
        x->coefficient[k] = atom_getfloat(av + k);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 1 + kCoefficients);
    outlet_new(x, "signal");
    return x;
}

void biquad_free(t_biquad *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinBiquad() {
    BuiltinClass b{{{"biquad~", &biquad_class}},
                   sizeof(t_biquad),
                   biquad_new,
                   biquad_free,
                   {{"dsp64", biquad_dsp64, {A_CANT}},
                    {"float", biquad_float, {A_FLOAT}},
                    {"int", biquad_int, {A_LONG}},
                    {"list", biquad_list, {A_GIMME}},
                    {"clear", biquad_clear}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
