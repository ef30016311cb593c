// "wave~", a buffer~ read as one cycle of a wavetable: inlet 1 is a phase signal (0..1, as
// phasor~ gives) mapped across start..end; inlets 2 and 3 are the start and end in ms (a
// signal, or a number while no signal is connected). The buffer~'s own sample rate turns ms
// into frames, and the samples are read with linear interpolation, as Max's default. The
// arguments are the buffer~'s name, the start (0), the end (0: the buffer~'s end) and the
// number of outlets (1): outlet K reads channel K. "set NAME" reads another buffer~.
// Chosen where Max's pages are silent (unverified): the phase is held to 0..1; an end of 0 or
// below means the buffer~'s end, and a start after the end reads backwards; a position past
// the last frame (or before the first) reads the last (first) frame, and the frame after the
// last is the last again, so the ends do not wrap; an outlet above the buffer~'s channels
// gives silence, as does a missing, empty or changing buffer~ ("no buffer~ NAME" is posted
// when the box is made, renamed or its chain compiled without one). The samples read are
// the buffer~'s at that vector: a change to it is heard at once.
// Left out: the interp attribute and its other interpolations, mcs.wave~; an "@name"
// argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxWaveOutlets = 64;

struct t_wave {
    t_pxobject ob;
    t_buffer_ref *buffer;
    t_symbol *name;
    double start_ms; // while no signal reaches inlet 2
    double end_ms;   // while no signal reaches inlet 3
    long outlets;
};

t_class *wave_class = nullptr;

template <bool StartSignal, bool EndSignal>
void wavePerform64(t_object *ob, t_object *, double **ins, long, double **outs, long numouts,
                   long frames, long, void *) {
    auto *x = reinterpret_cast<t_wave *>(ob);
    LockedBuffer b(x->buffer);
    const long channels = b.channels();
    const double *phase = ins[0];
    const double *start = ins[1];
    const double *end = ins[2];
    if (!b.timed()) {
        for (long c = 0; c < numouts; ++c)
            for (long i = 0; i < frames; ++i)
                outs[c][i] = 0;
        return;
    }
    const double per_ms = b.framesPerMs();
    const double whole_ms = per_ms > 0 ? static_cast<double>(b.frames()) / per_ms : 0;
    const float *samples = b.samples();
    // Each outlet in turn over the whole vector reads the inputs again: with several outlets
    // none shares an input's memory (Z_NO_INPLACE); one outlet reads each input sample
    // before writing it.
    for (long c = numouts - 1; c >= 0; --c) {
        double *out = outs[c];
        if (c >= channels) {
            for (long i = 0; i < frames; ++i)
                out[i] = 0;
            continue;
        }
        const float *channel = samples + c;
        for (long i = 0; i < frames; ++i) {
            const double s = StartSignal ? start[i] : x->start_ms;
            double e = EndSignal ? end[i] : x->end_ms;
            if (e <= 0)
                e = whole_ms;
            const double p = phase[i] > 0 ? (phase[i] < 1 ? phase[i] : 1.0) : 0.0;
            const double position = (s + p * (e - s)) * per_ms;
            out[i] = linearSampleAt(channel, b.frames(), channels, position);
        }
    }
}

void wave_dsp64(t_wave *x, t_object *dsp64, short *count, double, long, long) {
    reportMissingBuffer(&x->ob.z_ob, x->buffer, x->name);
    t_perfroutine64 f = count[1]
                            ? (count[2] ? wavePerform64<true, true> : wavePerform64<true, false>)
                            : (count[2] ? wavePerform64<false, true> : wavePerform64<false, false>);
    object_method(dsp64, gensym("dsp_add64"), x, f, 0, nullptr);
}

void wave_float(t_wave *x, double v) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    if (inlet == 1)
        x->start_ms = v;
    else if (inlet == 2)
        x->end_ms = v;
    else
        object_error(&x->ob.z_ob, "the left inlet takes a phase signal, not a number");
}

void wave_int(t_wave *x, t_atom_long v) {
    wave_float(x, static_cast<double>(v));
}

void wave_set(t_wave *x, t_symbol *name) {
    renameBufferReference(&x->ob.z_ob, x->buffer, x->name, name);
}

t_max_err wave_notify(t_wave *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *wave_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_wave *>(object_alloc(wave_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->name = bufferNameArgument(n, av);
    x->start_ms = n > 1 ? atom_getfloat(av + 1) : 0;
    x->end_ms = n > 2 ? atom_getfloat(av + 2) : 0;
    x->outlets = channelCountArgument(&x->ob.z_ob, n, av, 3, kMaxWaveOutlets);
    dsp_setup(&x->ob, 3);
    if (x->outlets > 1)
        x->ob.z_misc |= Z_NO_INPLACE; // the outlets are written one after another
    for (long c = 0; c < x->outlets; ++c)
        outlet_new(x, "signal");
    x->buffer = openBufferReference(&x->ob.z_ob, x->name);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void wave_free(t_wave *x) {
    dsp_free(&x->ob);
    if (x->buffer)
        object_free(x->buffer);
}

} // namespace

BuiltinClass builtinWave() {
    BuiltinClass b{{{"wave~", &wave_class}},
                   sizeof(t_wave),
                   wave_new,
                   wave_free,
                   {{"dsp64", wave_dsp64, {A_CANT}},
                    {"int", wave_int, {A_LONG}},
                    {"float", wave_float, {A_FLOAT}},
                    {"set", wave_set, {A_SYM}},
                    {"notify", wave_notify, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
