// "groove~", a buffer~ played at a speed signal, with loop points: inlet 1 is the speed (1
// normal, 0.5 half, negative backwards, 0 holds), a number there jumps to that position in
// ms and playing goes on at the current speed; inlets 2 and 3 are the loop start and end in
// ms (a signal, or a number while no signal is connected). "loop 1" (the attribute) turns
// looping on and jumps to the loop start, "loop 0" off; "startloop" jumps to the loop start.
// Without looping it stops at either end of the buffer~ (silence) until a number jumps it
// back. The samples are read with cubic interpolation, as Max's groove~ does when not time
// stretching. The arguments are the buffer~'s name and the number of outlets (1): outlet K
// plays channel K, extra buffer~ channels are mixed into the outlets (channel C into outlet C
// modulo the outlets); the last outlet is the sync signal, the position's fraction of the
// loop (0 at its start, 1 at its end). "set NAME" plays another buffer~.
// Chosen where Max's pages are silent (unverified): the cubic is the 4-point Catmull-Rom
// (Hermite) one, y0 + f (c1 + f (c2 + f c3)) with c1 = (y1 - y-1) / 2,
// c2 = y-1 - 5/2 y0 + 2 y1 - y2 / 2, c3 = (y2 - y-1) / 2 + 3/2 (y0 - y1), its neighbours
// past the buffer~'s ends held to its first and last frames (not wrapped at the loop); a
// loop end of 0, or not after the loop start, is the buffer~'s end; looping wraps backwards
// play at the loop start too (Max 5 ignored the loop points backwards); a position past the
// loop end with a positive speed wraps to the loop start; the playing position starts at 0;
// a speed of 1 advances one frame of the buffer~ at its own rate per sample at the audio's;
// a missing, empty or changing buffer~ gives silence and a sync of 0 ("no buffer~ NAME" is
// posted when the box is made, renamed or its chain compiled without one).
// Left out: loopinterp (not on Max's pages this host follows), lock, the transport and time
// values other than ms, the pitch and time-stretching attributes (basictuning,
// followglobaltempo, formant, formantcorrection, pitchcorrection, pitchshift,
// timestretching), mcs.groove~; other "@name" arguments are errors (no such attribute).
#include <cmath>
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxGrooveChannels = 64;

struct t_groove {
    t_pxobject ob;
    t_buffer_ref *buffer;
    t_symbol *name;
    long channels;
    long loop;
    double loop_start_ms; // while no signal reaches inlet 2
    double loop_end_ms;   // while no signal reaches inlet 3
    double position;      // frames
    double jump_ms;       // a position asked for, taken at the next vector; < 0: none
    bool to_loop_start;   // "startloop" or "loop 1", taken at the next vector
    double audio_per_ms;
};

t_class *groove_class = nullptr;

inline double grooveFrame(const float *channel, long frames, long stride, long j) {
    j = j < 0 ? 0 : (j < frames ? j : frames - 1);
    return channel[j * stride];
}

inline double grooveCubic(const float *channel, long frames, long stride, double position) {
    const double floor_position = std::floor(position);
    const long j = static_cast<long>(floor_position);
    const double f = position - floor_position;
    const double ym1 = grooveFrame(channel, frames, stride, j - 1);
    const double y0 = grooveFrame(channel, frames, stride, j);
    const double y1 = grooveFrame(channel, frames, stride, j + 1);
    const double y2 = grooveFrame(channel, frames, stride, j + 2);
    const double c1 = 0.5 * (y1 - ym1);
    const double c2 = ym1 - 2.5 * y0 + 2 * y1 - 0.5 * y2;
    const double c3 = 0.5 * (y2 - ym1) + 1.5 * (y0 - y1);
    return y0 + f * (c1 + f * (c2 + f * c3));
}

template <bool StartSignal, bool EndSignal>
void groovePerform64(t_object *ob, t_object *, double **ins, long, double **outs, long numouts,
                     long frames, long, void *) {
    auto *x = reinterpret_cast<t_groove *>(ob);
    LockedBuffer b(x->buffer);
    const long outlets = numouts - 1;
    double *sync = outs[outlets];
    if (!b.timed()) {
        for (long c = 0; c < numouts; ++c)
            for (long i = 0; i < frames; ++i)
                outs[c][i] = 0;
        return;
    }
    const double *speed = ins[0];
    const double *loop_start = ins[1];
    const double *loop_end = ins[2];
    const double per_ms = b.framesPerMs();
    const long length = b.frames();
    const double whole = static_cast<double>(length);
    const long stride = b.channels();
    const float *samples = b.samples();
    const double ratio = per_ms / x->audio_per_ms;
    double position = x->position;
    if (x->jump_ms >= 0) {
        position = x->jump_ms * per_ms;
        x->jump_ms = -1;
    }
    if (x->to_loop_start) {
        position = (StartSignal ? loop_start[0] : x->loop_start_ms) * per_ms;
        x->to_loop_start = false;
    }
    for (long i = 0; i < frames; ++i) {
        // Every input of sample i is read before any outlet's sample i is written.
        const double step = speed[i] * ratio;
        double ls = (StartSignal ? loop_start[i] : x->loop_start_ms) * per_ms;
        double le = (EndSignal ? loop_end[i] : x->loop_end_ms) * per_ms;
        ls = ls > 0 ? (ls < whole ? ls : 0.0) : 0.0;
        if (!(le > ls && le <= whole))
            le = whole;
        const double span = le - ls;
        if (x->loop) {
            if (step >= 0 && position >= le)
                position = ls + std::fmod(position - le, span);
            else if (step < 0 && position < ls)
                position = le - std::fmod(ls - position, span);
        } else {
            position = position < -1 ? -1 : (position > whole ? whole : position);
        }
        const bool inside = position >= 0 && position < whole;
        for (long c = 0; c < outlets; ++c)
            outs[c][i] = 0;
        if (inside)
            for (long c = 0; c < stride; ++c)
                outs[c % outlets][i] += grooveCubic(samples + c, length, stride, position);
        sync[i] = (position - ls) / span;
        if (inside || x->loop)
            position += step;
    }
    x->position = position;
}

void groove_dsp64(t_groove *x, t_object *dsp64, short *count, double samplerate, long, long) {
    reportMissingBuffer(&x->ob.z_ob, x->buffer, x->name);
    x->audio_per_ms = samplerate > 0 ? samplerate / 1000 : 44.1;
    t_perfroutine64 f =
        count[1] ? (count[2] ? groovePerform64<true, true> : groovePerform64<true, false>)
                 : (count[2] ? groovePerform64<false, true> : groovePerform64<false, false>);
    object_method(dsp64, gensym("dsp_add64"), x, f, 0, nullptr);
}

void groove_float(t_groove *x, double v) {
    switch (proxy_getinlet(&x->ob.z_ob)) {
    case 0: x->jump_ms = v > 0 ? v : 0; break;
    case 1: x->loop_start_ms = v; break;
    default: x->loop_end_ms = v; break;
    }
}

void groove_int(t_groove *x, t_atom_long v) {
    groove_float(x, static_cast<double>(v));
}

void groove_startloop(t_groove *x) {
    x->to_loop_start = true;
}

t_max_err groove_set_loop(t_groove *x, void *, long ac, t_atom *av) {
    x->loop = ac > 0 && atom_getlong(av) != 0;
    if (x->loop)
        x->to_loop_start = true;
    return MAX_ERR_NONE;
}

void groove_set(t_groove *x, t_symbol *name) {
    renameBufferReference(&x->ob.z_ob, x->buffer, x->name, name);
}

t_max_err groove_notify(t_groove *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *groove_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_groove *>(object_alloc(groove_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->name = bufferNameArgument(n, av);
    x->channels = channelCountArgument(&x->ob.z_ob, n, av, 1, kMaxGrooveChannels);
    x->jump_ms = -1;
    x->audio_per_ms = 44.1;
    dsp_setup(&x->ob, 3);
    for (long c = 0; c <= x->channels; ++c)
        outlet_new(x, "signal");
    x->buffer = openBufferReference(&x->ob.z_ob, x->name);
    processAttributeArguments(x, ac, av);
    return x;
}

void groove_free(t_groove *x) {
    dsp_free(&x->ob);
    if (x->buffer)
        object_free(x->buffer);
}

void groove_attributes(t_class *c) {
    class_addattr(c,
                  attr_offset_new("loop", gensym("long"), 0, nullptr,
                                  vortamax::HostMethod(groove_set_loop), offsetof(t_groove, loop)));
}

} // namespace

BuiltinClass builtinGroove() {
    BuiltinClass b{{{"groove~", &groove_class}},
                   sizeof(t_groove),
                   groove_new,
                   groove_free,
                   {{"dsp64", groove_dsp64, {A_CANT}},
                    {"float", groove_float, {A_FLOAT}},
                    {"int", groove_int, {A_LONG}},
                    {"startloop", groove_startloop},
                    {"set", groove_set, {A_SYM}},
                    {"notify", groove_notify, {A_CANT}}}};
    b.dsp = true;
    b.add_attributes = groove_attributes;
    return b;
}

} // namespace maxhost_tool
