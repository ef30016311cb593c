// "phasor~", Max's ramp oscillator: a ramp from 0 toward 1 that wraps, frequency / sr a
// sample, not band-limited; a negative frequency ramps down. Inlet 1 is the frequency in Hz, a
// signal, or a number while no signal is connected; a number at inlet 2 sets the phase (in
// cycles, wrapped to 0..1) and the ramp goes on from there. The argument is the frequency (0).
// The phase starts at 0 each time the chain is compiled (audio on, or a change of the graph
// while it runs): the first sample is 0, each sample is the phase before it advances.
// Chosen where Max's pages are silent (unverified): the output-then-advance order; the phase
// and its step kept as 64-bit fractions of a cycle (unit_phase.h), so that the phase adds up
// exactly, each sample its upper 53 bits; a phase or frequency number takes effect at the
// start of the next vector. Inlet 2 takes
// numbers only. Left out: time values (note values, the transport), the attributes
// (frequency, lock, jitter, limit); an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/unit_phase.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_phasor {
    t_pxobject ob;
    double frequency; // while no signal reaches inlet 1
    PhaseFraction phase;
    double sample_period;
    PhaseFraction new_phase; // from inlet 2, taken at the next vector
    bool phase_pending;      // a new phase is waiting
};

t_class *phasor_class = nullptr;

template <bool FrequencySignal>
void phasorPerform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_phasor *>(ob);
    if (x->phase_pending) {
        x->phase = x->new_phase;
        x->phase_pending = false;
    }
    const double *frequency = ins[0];
    double *out = outs[0];
    const double period = x->sample_period;
    const PhaseFraction fixed_step = phaseFraction(x->frequency * period);
    PhaseFraction phase = x->phase;
    for (long i = 0; i < frames; ++i) {
        const PhaseFraction step =
            FrequencySignal ? phaseFraction(frequency[i] * period) : fixed_step;
        out[i] = phaseCycles(phase);
        phase += step;
    }
    x->phase = phase;
}

void phasor_dsp64(t_phasor *x, t_object *dsp64, short *count, double samplerate, long, long) {
    x->phase = 0;
    x->sample_period = samplerate > 0 ? 1 / samplerate : 0;
    t_perfroutine64 f = count[0] ? phasorPerform64<true> : phasorPerform64<false>;
    object_method(dsp64, gensym("dsp_add64"), x, f, 0, nullptr);
}

void phasor_float(t_phasor *x, double v) {
    x->frequency = v;
}

void phasor_int(t_phasor *x, t_atom_long v) {
    x->frequency = static_cast<double>(v);
}

void phasor_ft1(t_phasor *x, double v) {
    x->new_phase = phaseFraction(v);
    x->phase_pending = true;
}

void *phasor_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_phasor *>(object_alloc(phasor_class));
    if (!x)
        return nullptr;
    if (plainArgumentCount(ac, av) > 0) {
        if (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT)
            x->frequency = atom_getfloat(av);
        else
            object_error(&x->ob.z_ob, "the argument is a frequency in Hz; %s ignored",
                         atom_getsym(av)->s_name);
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 1);
    floatin(x, 1);
    outlet_new(x, "signal");
    return x;
}

void phasor_free(t_phasor *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinPhasor() {
    BuiltinClass b{{{"phasor~", &phasor_class}},
                   sizeof(t_phasor),
                   phasor_new,
                   phasor_free,
                   {{"dsp64", phasor_dsp64, {A_CANT}},
                    {"float", phasor_float, {A_FLOAT}},
                    {"int", phasor_int, {A_LONG}},
                    {"ft1", phasor_ft1, {A_FLOAT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
