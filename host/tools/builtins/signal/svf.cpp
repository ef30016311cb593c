// "svf~", Max's state-variable filter: four outlets at once, 1 lowpass, 2 highpass, 3 bandpass,
// 4 band-reject (the order of Max's page). Inlet 1 is the signal; inlet 2 the centre frequency
// in Hz, inlet 3 the resonance 0..1, each a signal or a number while no signal is connected
// there. The arguments are the centre frequency (0), the resonance (0.01) and the mode word
// "Hz". "clear" zeroes the two integrators, and so does each compile of the chain.
// Max's page names a classic two-integrator design without its equations; ours (unverified) is
// the two-integrator loop with trapezoidal integrators, stable at every frequency: with
// g = tan(pi fc / sr) and the damping k = 2 - 2 resonance, per sample
//   v3 = x - s2; v1 = (s1 + g v3) / (1 + g (g + k)); v2 = s2 + g v1;
//   s1 = 2 v1 - s1; s2 = 2 v2 - s2;
//   lowpass v2, bandpass v1, highpass x - k v1 - v2, band-reject x - k v1.
// The centre frequency is held to 0..sr/4 (the range of Max's page) and the resonance to 0..1
// (at 1 the loop has no damping and rings on); a number takes effect at the start of the next
// vector.
// Left out: the "linear" and "radians" modes (their mapping is not documented), as arguments
// and as messages: an error each time, and the filter stays in Hz.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_svf {
    t_pxobject ob;
    double frequency, resonance; // while no signal reaches their inlets
    double s1, s2;               // the integrators' states
    double sr;
};

t_class *svf_class = nullptr;

struct SvfCoefficients {
    double g, k, a1; // a1 = 1 / (1 + g (g + k))
};

SvfCoefficients svfCoefficients(double fc, double resonance, double sr) {
    const double kPi = 3.14159265358979323846264338327950288;
    const double f = fc > 0 ? (fc < sr / 4 ? fc : sr / 4) : 0;
    const double res = resonance > 0 ? (resonance < 1 ? resonance : 1) : 0;
    const double g = std::tan(kPi * f / sr);
    const double k = 2 - 2 * res;
    return {g, k, 1 / (1 + g * (g + k))};
}

// The routine's parameter: bit 1 a signal at the frequency inlet, bit 2 at the resonance one.
// Every input sample is read before any output is written, so outputs may share the inputs'
// memory.
void svf_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                   long, void *connected) {
    auto *x = reinterpret_cast<t_svf *>(ob);
    const t_ptr_int bits = reinterpret_cast<t_ptr_int>(connected);
    const double *frequency = (bits & 2) ? ins[1] : &x->frequency;
    const double *resonance = (bits & 4) ? ins[2] : &x->resonance;
    const long fstep = (bits & 2) ? 1 : 0, rstep = (bits & 4) ? 1 : 0;
    const double *in = ins[0];
    double *low = outs[0], *high = outs[1], *band = outs[2], *notch = outs[3];
    const double sr = x->sr;
    double fc = frequency[0], res = resonance[0];
    SvfCoefficients c = svfCoefficients(fc, res, sr);
    double s1 = x->s1, s2 = x->s2;
    for (long i = 0; i < frames; ++i) {
        const double v0 = in[i];
        if (frequency[i * fstep] != fc || resonance[i * rstep] != res) {
            fc = frequency[i * fstep];
            res = resonance[i * rstep];
            c = svfCoefficients(fc, res, sr);
        }
        const double v3 = v0 - s2;
        const double v1 = c.a1 * (s1 + c.g * v3);
        const double v2 = s2 + c.g * v1;
        s1 = 2 * v1 - s1;
        s2 = 2 * v2 - s2;
        low[i] = v2;
        high[i] = v0 - c.k * v1 - v2;
        band[i] = v1;
        notch[i] = v0 - c.k * v1;
    }
    x->s1 = s1;
    x->s2 = s2;
}

void svf_clear(t_svf *x) {
    x->s1 = x->s2 = 0;
}

void svf_dsp64(t_svf *x, t_object *dsp64, short *count, double samplerate, long, long) {
    x->sr = samplerate;
    svf_clear(x);
    const t_ptr_int bits = (count[1] ? 2 : 0) | (count[2] ? 4 : 0);
    object_method(dsp64, gensym("dsp_add64"), x, svf_perform64, 0, reinterpret_cast<void *>(bits));
}

void svf_float(t_svf *x, double v) {
    switch (proxy_getinlet(&x->ob.z_ob)) {
    case 1: x->frequency = v; break;
    case 2: x->resonance = v; break;
    default:
        object_error(&x->ob.z_ob, "the left inlet takes a signal; the frequency and resonance "
                                  "go to the others");
    }
}

void svf_int(t_svf *x, t_atom_long v) {
    svf_float(x, static_cast<double>(v));
}

void svf_hz(t_svf *) {}

void svf_unsupported_mode(t_svf *x, t_symbol *s, long, t_atom *) {
    object_error(&x->ob.z_ob,
                 "the %s mode is not supported by this host's svf~; the frequency stays in Hz",
                 s->s_name);
}

void *svf_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_svf *>(object_alloc(svf_class));
    if (!x)
        return nullptr;
    x->sr = sys_getsr();
    x->resonance = 0.01;
    const long n = plainArgumentCount(ac, av);
    long number = 0;
    for (long i = 0; i < n; ++i) {
        if (av[i].a_type == A_LONG || av[i].a_type == A_FLOAT) {
            if (number == 0)
                x->frequency = atom_getfloat(av + i);
            else if (number == 1)
                x->resonance = atom_getfloat(av + i);
            else
                object_error(&x->ob.z_ob,
                             "at most two numbers (frequency, resonance); %g "
                             "ignored",
                             atom_getfloat(av + i));
            ++number;
        } else if (atom_getsym(av + i) != gensym("Hz")) {
            svf_unsupported_mode(x, atom_getsym(av + i), 0, nullptr);
        }
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 3);
    for (int k = 0; k < 4; ++k)
        outlet_new(x, "signal");
    return x;
}

void svf_free(t_svf *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinSvf() {
    BuiltinClass b{{{"svf~", &svf_class}},
                   sizeof(t_svf),
                   svf_new,
                   svf_free,
                   {{"dsp64", svf_dsp64, {A_CANT}},
                    {"float", svf_float, {A_FLOAT}},
                    {"int", svf_int, {A_LONG}},
                    {"clear", svf_clear},
                    {"Hz", svf_hz},
                    {"linear", svf_unsupported_mode, {A_GIMME}},
                    {"radians", svf_unsupported_mode, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
