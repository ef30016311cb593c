// "cycle~", Max's table oscillator on its cosine table: the output is cos(2 pi (p + o)), where
// p is the running phase in cycles, advanced by frequency / sr after each sample, and o the
// phase offset. The table is Max's: 512 points of one cosine cycle and a 513th equal to the
// first, read with linear interpolation between neighbours. Inlet 1 is the frequency in Hz,
// inlet 2 the phase offset in cycles (0..1 for 0..2 pi): each a signal, or a number while no
// signal is connected. The argument is the frequency (0). The running phase starts at 0 each
// time the chain is compiled (audio on, or a change of the graph while it runs), so the first
// sample is the table at the offset; a negative frequency runs backwards.
// Chosen where Max's pages are silent (unverified): Max 5's 512-point table (Max 7 and later
// use a finer one) read as t[i] + f (t[i+1] - t[i]) at the position (p + o) * 512 with the
// phase sum wrapped to [0, 1); a number takes effect at the start of the next vector.
// Left out: buffer~ tables (a buffer~ name argument, "set", "setall" and the buffer
// attributes are an error and the cosine table is used), the frequency and phase attributes;
// an "@name" argument is warned about.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "builtins/signal/unit_phase.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr int kCosineTableSize = 512;

struct CosineTable {
    double points[kCosineTableSize + 1];
    CosineTable() {
        const double kTwoPi = 6.283185307179586476925286766559;
        for (int i = 0; i < kCosineTableSize; ++i)
            points[i] = std::cos(kTwoPi * i / kCosineTableSize);
        points[kCosineTableSize] = points[0];
    }
};

const CosineTable &cosine_table() {
    static const CosineTable table;
    return table;
}

struct t_cycle {
    t_pxobject ob;
    double frequency; // while no signal reaches inlet 1
    double offset;    // while no signal reaches inlet 2
    double phase;     // running, in [0, 1)
    double sample_period;
    const double *table;
};

t_class *cycle_class = nullptr;

// The table at the phase (in [0, 1)) with its offset.
inline double cycle_lookup(const double *t, double phase, double offset) {
    const double position = wrap_phase(phase + offset) * kCosineTableSize;
    const int i = static_cast<int>(position);
    const double fraction = position - i;
    return t[i] + fraction * (t[i + 1] - t[i]);
}

template <bool FrequencySignal, bool OffsetSignal>
void cycle_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_cycle *>(ob);
    const double *frequency = ins[0];
    const double *offset = ins[1];
    double *out = outs[0];
    const double *t = x->table;
    const double period = x->sample_period;
    const double fixed_step = x->frequency * period;
    const double fixed_offset = x->offset;
    double phase = x->phase;
    for (long i = 0; i < frames; ++i) {
        // Both inputs are read before the output is written: they may share its memory.
        const double step = FrequencySignal ? frequency[i] * period : fixed_step;
        const double o = OffsetSignal ? offset[i] : fixed_offset;
        out[i] = cycle_lookup(t, phase, o);
        phase = wrap_phase(phase + step);
    }
    x->phase = phase;
}

void cycle_dsp64(t_cycle *x, t_object *dsp64, short *count, double samplerate, long, long) {
    x->phase = 0;
    x->sample_period = samplerate > 0 ? 1 / samplerate : 0;
    t_perfroutine64 f =
        count[0] ? (count[1] ? cycle_perform64<true, true> : cycle_perform64<true, false>)
                 : (count[1] ? cycle_perform64<false, true> : cycle_perform64<false, false>);
    object_method(dsp64, gensym("dsp_add64"), x, f, 0, nullptr);
}

void cycle_float(t_cycle *x, double v) {
    (proxy_getinlet(&x->ob.z_ob) == 1 ? x->offset : x->frequency) = v;
}

void cycle_int(t_cycle *x, t_atom_long v) {
    cycle_float(x, static_cast<double>(v));
}

void cycle_no_buffer(t_cycle *x, t_symbol *s, long, t_atom *) {
    object_error(&x->ob.z_ob, "%s: buffer~ tables are not supported by this host's cycle~",
                 s->s_name);
}

void *cycle_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_cycle *>(object_alloc(cycle_class));
    if (!x)
        return nullptr;
    x->table = cosine_table().points;
    const long n = plain_argument_count(ac, av);
    long next = 0;
    if (n > 0 && (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT)) {
        x->frequency = atom_getfloat(av);
        next = 1;
    }
    if (next < n)
        object_error(&x->ob.z_ob,
                     "buffer~ tables are not supported by this host's cycle~; the cosine "
                     "table is used");
    warn_unsupported_attributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 2);
    outlet_new(x, "signal");
    return x;
}

void cycle_free(t_cycle *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtin_cycle() {
    BuiltinClass b{{{"cycle~", &cycle_class}},
                   sizeof(t_cycle),
                   cycle_new,
                   cycle_free,
                   {{"dsp64", cycle_dsp64, {A_CANT}},
                    {"float", cycle_float, {A_FLOAT}},
                    {"int", cycle_int, {A_LONG}},
                    {"set", cycle_no_buffer, {A_GIMME}},
                    {"setall", cycle_no_buffer, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
