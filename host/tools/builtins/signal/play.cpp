// "play~", a buffer~ played from a start to an end time: "start [START_MS] [END_MS]
// [DURATION_MS]" plays from START (0) to END (the buffer~'s end), backwards when END is
// before START, at normal speed or over DURATION ms; "stop" ends it, "pause" holds the
// position, "resume" goes on from it; an int: non-zero plays the whole buffer~, 0 stops. The
// attribute loop 1 goes round from start to end until stopped. A signal connected to inlet 1
// is the position in ms instead (Max 5's way, with line~). The arguments are the buffer~'s name
// and the number of outlets (1): outlet K plays channel K, extra buffer~ channels are mixed
// into the outlets (channel C into outlet C modulo the outlets); the last outlet is the sync
// signal, from 0 at the start to 1 at the end while playing. "set NAME" plays another
// buffer~.
// Chosen where Max's pages are silent (unverified): linear interpolation between frames (Max's
// pages do not say which); ms become frames at the buffer~'s own rate and advance at its rate
// against the audio's; outside playing, and for a missing, empty or changing buffer~, the
// outlets are silent and the sync 0 ("no buffer~ NAME" is posted when the box is made,
// renamed or its chain compiled without one); positions past either end read the nearest
// frame. Left out: loopinterp and interptime (the crossfade at the loop point), mcs.play~,
// time values other than ms; other "@name" arguments are errors (no such attribute).
#include <cmath>
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxPlayChannels = 64;

struct t_play {
    t_pxobject ob;
    t_buffer_ref *buffer;
    t_symbol *name;
    long channels;
    long loop;
    bool playing;
    bool paused;
    bool whole;           // to the buffer~'s end, whatever its length
    bool position_signal; // a signal reaches inlet 1: it is the position in ms
    double start_ms;
    double end_ms;
    double speed;      // 1: normal; from the duration
    double position;   // ms from the buffer~'s start
    double audio_rate; // samples per ms
};

t_class *play_class = nullptr;

void playSilence(double **outs, long numouts, long from, long frames) {
    for (long c = 0; c < numouts; ++c)
        for (long i = from; i < frames; ++i)
            outs[c][i] = 0;
}

void play_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long numouts,
                    long frames, long, void *) {
    auto *x = reinterpret_cast<t_play *>(ob);
    LockedBuffer b(x->buffer);
    if (!b.timed() || !(x->position_signal || (x->playing && !x->paused))) {
        playSilence(outs, numouts, 0, frames);
        return;
    }
    const long outlets = numouts - 1;
    double *sync = outs[outlets];
    const double *in = ins[0]; // in[i] is read before any outlet's sample i is written
    const double per_ms = b.framesPerMs();
    const long length = b.frames();
    const long stride = b.channels();
    const float *samples = b.samples();
    const double whole_ms = static_cast<double>(length) / per_ms;
    const double s = x->start_ms;
    const double e = x->whole ? whole_ms : x->end_ms;
    const double span = e - s;
    const double step = (span < 0 ? -x->speed : x->speed) / x->audio_rate;
    double position = x->position;
    for (long i = 0; i < frames; ++i) {
        double ms;
        if (x->position_signal) {
            ms = in[i];
            sync[i] = whole_ms > 0 ? ms / whole_ms : 0;
        } else {
            const bool past = span >= 0 ? position >= e : position <= e;
            if (past && x->loop && span != 0) {
                // Whole turns, for a buffer~ shortened under a position far past the end.
                position = s + std::fmod(position - s, span);
            } else if (past) {
                x->playing = false;
                playSilence(outs, numouts, i, frames);
                break;
            }
            ms = position;
            sync[i] = span != 0 ? (position - s) / span : 0;
            position += step;
        }
        for (long c = 0; c < outlets; ++c)
            outs[c][i] = 0;
        for (long c = 0; c < stride; ++c)
            outs[c % outlets][i] += linearSampleAt(samples + c, length, stride, ms * per_ms);
    }
    x->position = position;
}

void play_dsp64(t_play *x, t_object *dsp64, short *count, double samplerate, long, long) {
    reportMissingBuffer(&x->ob.z_ob, x->buffer, x->name);
    x->audio_rate = samplerate > 0 ? samplerate / 1000 : 44.1;
    x->position_signal = count[0] != 0;
    object_method(dsp64, gensym("dsp_add64"), x, play_perform64, 0, nullptr);
}

void play_start(t_play *x, t_symbol *, long ac, t_atom *av) {
    x->start_ms = ac > 0 ? atom_getfloat(av) : 0;
    x->whole = ac < 2;
    x->end_ms = ac > 1 ? atom_getfloat(av + 1) : 0;
    const double span = x->end_ms - x->start_ms;
    const double duration = ac > 2 ? atom_getfloat(av + 2) : 0;
    x->speed = duration > 0 && !x->whole ? (span < 0 ? -span : span) / duration : 1;
    x->position = x->start_ms;
    x->playing = true;
    x->paused = false;
}

void play_stop(t_play *x) {
    x->playing = false;
    x->paused = false;
}

void play_pause(t_play *x) {
    x->paused = x->playing;
}

void play_resume(t_play *x) {
    x->paused = false;
}

void play_int(t_play *x, t_atom_long v) {
    if (v)
        play_start(x, nullptr, 0, nullptr);
    else
        play_stop(x);
}

void play_set(t_play *x, t_symbol *name) {
    renameBufferReference(&x->ob.z_ob, x->buffer, x->name, name);
}

t_max_err play_notify(t_play *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *play_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_play *>(object_alloc(play_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->name = bufferNameArgument(n, av);
    x->channels = channelCountArgument(&x->ob.z_ob, n, av, 1, kMaxPlayChannels);
    x->speed = 1;
    x->audio_rate = 44.1;
    dsp_setup(&x->ob, 1);
    for (long c = 0; c <= x->channels; ++c)
        outlet_new(x, "signal");
    x->buffer = openBufferReference(&x->ob.z_ob, x->name);
    processAttributeArguments(x, ac, av);
    return x;
}

void play_free(t_play *x) {
    dsp_free(&x->ob);
    if (x->buffer)
        object_free(x->buffer);
}

void play_attributes(t_class *c) {
    class_addattr(
        c, attr_offset_new("loop", gensym("long"), 0, nullptr, nullptr, offsetof(t_play, loop)));
}

} // namespace

BuiltinClass builtinPlay() {
    BuiltinClass b{{{"play~", &play_class}},
                   sizeof(t_play),
                   play_new,
                   play_free,
                   {{"dsp64", play_dsp64, {A_CANT}},
                    {"start", play_start, {A_GIMME}},
                    {"stop", play_stop},
                    {"pause", play_pause},
                    {"resume", play_resume},
                    {"int", play_int, {A_LONG}},
                    {"set", play_set, {A_SYM}},
                    {"notify", play_notify, {A_CANT}}}};
    b.dsp = true;
    b.add_attributes = play_attributes;
    return b;
}

} // namespace maxhost_tool
