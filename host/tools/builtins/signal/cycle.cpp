// "cycle~", Max's table oscillator on its cosine table: the output is cos(2 pi (p + o)), where
// p is the running phase in cycles, advanced by frequency / sr after each sample, and o the
// phase offset. The table is Max's: 512 points of one cosine cycle and a 513th equal to the
// first, read with linear interpolation between neighbours. Inlet 1 is the frequency in Hz,
// inlet 2 the phase offset in cycles (0..1 for 0..2 pi): each a signal, or a number while no
// signal is connected. The argument is the frequency (0). The running phase starts at 0 each
// time the chain is compiled (audio on, or a change of the graph while it runs), so the first
// sample is the table at the offset; a negative frequency runs backwards.
// A buffer~ as table: the arguments "FREQUENCY NAME [OFFSET]" or "set NAME [OFFSET]" read 512
// samples of the buffer~'s first channel from frame OFFSET (and the 513th after them when the
// buffer~ has it, else the first again); "setall NAME" reads the whole buffer~, its first
// frame after its last; "set" with no name goes back to the cosine.
// Chosen where Max's pages are silent (unverified): Max 5's 512-point table (Max 7 and later
// use a finer one) read as t[i] + f (t[i+1] - t[i]) at the position (p + o) * N with the
// phase sum wrapped to [0, 1); the running phase, the step and the offset kept as 64-bit
// fractions of a cycle (unit_phase.h), so that the phase adds up exactly; a number takes effect at the start of the next vector; while
// no buffer~ of the name exists, or it is empty, the output is silence; points past the end of
// the buffer~ read 0. Left out: the buffer attributes (buffer, buffer_offset,
// buffer_sizeinsamps) and the frequency and phase attributes; an "@name" argument is warned
// about.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "builtins/signal/unit_phase.h"
#include "ext_buffer.h"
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

const CosineTable &cosineTable() {
    static const CosineTable table;
    return table;
}

struct t_cycle {
    t_pxobject ob;
    double frequency;    // while no signal reaches inlet 1
    double offset;       // while no signal reaches inlet 2
    PhaseFraction phase; // running
    double sample_period;
    const double *table;
    t_buffer_ref *buffer; // null while the cosine is the table
    long buffer_offset;   // the first frame read
    bool whole_buffer;    // setall: every frame, not 512
};

t_class *cycle_class = nullptr;

// The cosine table at a phase: its upper 9 bits are the point (of 512), the 53 below them the
// fraction of the way to the next.
inline double cosineAt(const double *t, PhaseFraction p) {
    const auto i = static_cast<unsigned>(p >> 55);
    const double fraction =
        static_cast<double>(static_cast<std::int64_t>((p << 9) >> 11)) * 0x1p-53;
    return t[i] + fraction * (t[i + 1] - t[i]);
}

// Point j (0..size) of a buffer~ table of `size` points from frame `first`: the one past the
// last is the frame after them for a 512-point table that has it, else the first point.
inline double bufferPoint(const float *samples, long frames, long channels, long first, long size,
                          bool whole, long j) {
    if (j == size && (whole || first + size >= frames))
        j = 0;
    const long frame = first + j;
    return frame < frames ? samples[frame * channels] : 0.0;
}

template <bool FrequencySignal, bool OffsetSignal>
void cycleBufferPerform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                          long frames, long, void *) {
    auto *x = reinterpret_cast<t_cycle *>(ob);
    const double *frequency = ins[0];
    const double *offset = ins[1];
    double *out = outs[0];
    t_buffer_obj *b = buffer_ref_getobject(x->buffer);
    float *samples = b ? buffer_locksamples(b) : nullptr;
    const long length = samples ? static_cast<long>(buffer_getframecount(b)) : 0;
    const long channels = samples ? static_cast<long>(buffer_getchannelcount(b)) : 0;
    const long first = x->buffer_offset;
    const long size = x->whole_buffer ? length : kCosineTableSize;
    const double period = x->sample_period;
    const PhaseFraction fixed_step = phaseFraction(x->frequency * period);
    const PhaseFraction fixed_offset = phaseFraction(x->offset);
    PhaseFraction phase = x->phase;
    for (long i = 0; i < frames; ++i) {
        const PhaseFraction step =
            FrequencySignal ? phaseFraction(frequency[i] * period) : fixed_step;
        const PhaseFraction o = OffsetSignal ? phaseFraction(offset[i]) : fixed_offset;
        double v = 0;
        if (size > 0 && channels > 0) {
            const double position = phaseCycles(phase + o) * static_cast<double>(size);
            const long j = static_cast<long>(position);
            const double fraction = position - static_cast<double>(j);
            const double a =
                bufferPoint(samples, length, channels, first, size, x->whole_buffer, j);
            const double c =
                bufferPoint(samples, length, channels, first, size, x->whole_buffer, j + 1);
            v = a + fraction * (c - a);
        }
        out[i] = v;
        phase += step;
    }
    x->phase = phase;
    if (samples)
        buffer_unlocksamples(b);
}

template <bool FrequencySignal, bool OffsetSignal>
void cyclePerform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                    long, void *) {
    auto *x = reinterpret_cast<t_cycle *>(ob);
    if (x->buffer) {
        cycleBufferPerform64<FrequencySignal, OffsetSignal>(ob, nullptr, ins, 0, outs, 0, frames, 0,
                                                            nullptr);
        return;
    }
    const double *frequency = ins[0];
    const double *offset = ins[1];
    double *out = outs[0];
    const double *t = x->table;
    const double period = x->sample_period;
    const PhaseFraction fixed_step = phaseFraction(x->frequency * period);
    const PhaseFraction fixed_offset = phaseFraction(x->offset);
    PhaseFraction phase = x->phase;
    if (!FrequencySignal && !OffsetSignal) {
        // No input is read, and the table never shares memory with the output: the samples are
        // computed eight at a time before they are stored, so no store stands between the
        // table's loads. Stored one by one, the loop ran at 1.5 times this in some builds and
        // not others (the same instructions at other addresses: the processor took the loads
        // to wait on the stores).
        double *__restrict to = out;
        const double *__restrict from = t;
        long i = 0;
        for (; i + 8 <= frames; i += 8) {
            double block[8];
            for (int k = 0; k < 8; ++k) {
                block[k] = cosineAt(from, phase + fixed_offset);
                phase += fixed_step;
            }
            for (int k = 0; k < 8; ++k)
                to[i + k] = block[k];
        }
        for (; i < frames; ++i) {
            to[i] = cosineAt(from, phase + fixed_offset);
            phase += fixed_step;
        }
        x->phase = phase;
        return;
    }
    for (long i = 0; i < frames; ++i) {
        // Both inputs are read before the output is written: they may share its memory.
        const PhaseFraction step =
            FrequencySignal ? phaseFraction(frequency[i] * period) : fixed_step;
        const PhaseFraction o = OffsetSignal ? phaseFraction(offset[i]) : fixed_offset;
        out[i] = cosineAt(t, phase + o);
        phase += step;
    }
    x->phase = phase;
}

void cycle_dsp64(t_cycle *x, t_object *dsp64, short *count, double samplerate, long, long) {
    x->phase = 0;
    x->sample_period = samplerate > 0 ? 1 / samplerate : 0;
    t_perfroutine64 f =
        count[0] ? (count[1] ? cyclePerform64<true, true> : cyclePerform64<true, false>)
                 : (count[1] ? cyclePerform64<false, true> : cyclePerform64<false, false>);
    object_method(dsp64, gensym("dsp_add64"), x, f, 0, nullptr);
}

void cycle_float(t_cycle *x, double v) {
    (proxy_getinlet(&x->ob.z_ob) == 1 ? x->offset : x->frequency) = v;
}

void cycle_int(t_cycle *x, t_atom_long v) {
    cycle_float(x, static_cast<double>(v));
}

// The table from now on: the buffer~ of that name from frame `offset` (512 points, or all of it
// when whole), or the cosine with no name; the perform routine looks at it each vector.
void cycleUseTable(t_cycle *x, t_symbol *name, long offset, bool whole) {
    if (!name || name == gensym("")) {
        if (x->buffer)
            object_free(x->buffer);
        x->buffer = nullptr;
    } else if (x->buffer) {
        buffer_ref_set(x->buffer, name);
    } else {
        x->buffer = buffer_ref_new(&x->ob.z_ob, name);
        if (!x->buffer)
            object_error(&x->ob.z_ob, "out of memory: the cosine table stays");
    }
    x->buffer_offset = offset > 0 ? offset : 0;
    x->whole_buffer = whole;
}

void cycle_set(t_cycle *x, t_symbol *, long ac, t_atom *av) {
    t_symbol *name = ac > 0 && av[0].a_type == A_SYM ? atom_getsym(av) : nullptr;
    const long offset = ac > 1 ? static_cast<long>(atom_getlong(av + 1)) : 0;
    cycleUseTable(x, name, offset, false);
}

void cycle_setall(t_cycle *x, t_symbol *name) {
    cycleUseTable(x, name, 0, true);
}

t_max_err cycle_notify(t_cycle *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    if (!x->buffer)
        return MAX_ERR_NONE;
    return buffer_ref_notify(x->buffer, s, msg, sender, data);
}

void *cycle_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_cycle *>(object_alloc(cycle_class));
    if (!x)
        return nullptr;
    x->table = cosineTable().points;
    const long n = plainArgumentCount(ac, av);
    long next = 0;
    if (n > 0 && (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT)) {
        x->frequency = atom_getfloat(av);
        next = 1;
    }
    dsp_setup(&x->ob, 2);
    if (next < n)
        cycle_set(x, nullptr, n - next, av + next);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    outlet_new(x, "signal");
    return x;
}

void cycle_free(t_cycle *x) {
    dsp_free(&x->ob);
    if (x->buffer)
        object_free(x->buffer);
}

} // namespace

BuiltinClass builtinCycle() {
    BuiltinClass b{{{"cycle~", &cycle_class}},
                   sizeof(t_cycle),
                   cycle_new,
                   cycle_free,
                   {{"dsp64", cycle_dsp64, {A_CANT}},
                    {"float", cycle_float, {A_FLOAT}},
                    {"int", cycle_int, {A_LONG}},
                    {"set", cycle_set, {A_GIMME}},
                    {"setall", cycle_setall, {A_SYM}},
                    {"notify", cycle_notify, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
