// "line~", Max's signal ramp: a number at the left inlet is a target, reached over the time
// last sent to the right inlet if one came since the previous target (the time is used once),
// else at once; a list is pairs of target and time in ms, run one after the other; any new
// number or list drops the segments not yet run. The argument is the first value (0). The
// right outlet bangs when the last segment ends. "stop" holds the value where it is and drops
// the segments; "pause" holds it and keeps them, "resume" runs them on.
// Ramp timing: a segment of T ms from v0 to v1 lasts n = T * sr / 1000 samples, rounded to the
// nearest; its sample k (1..n) is v0 + (v1 - v0) * k / n, so that the target itself is the
// segment's last sample and the segment's first sample has already moved one step. Less than
// half a sample is a jump: the target from the next sample on.
// Chosen where Max's pages are silent (unverified): that sample formula; a segment starts at
// the first sample of the vector after its message (the host applies messages between
// vectors, not at their sample within one); a lone last number of a list is a target with no
// time; at most 128 pairs, more is an error and the rest is dropped; a negative time is 0; a
// jump that ends the last segment bangs too; a new number or list ends a pause. Left out:
// Max's time formats (note values), the attributes (activeout, maxpoints); an "@name"
// argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/linear_ramp.h"
#include "builtins/signal/vector_loops.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxLineSegments = 128;

struct LineSegment {
    double target;
    double ms;
};

struct t_line {
    t_pxobject ob;
    void *done_outlet;
    t_clock *done_clock;
    double ramp_ms;   // from the right inlet, for the next lone target
    bool ramp_ms_set; // since the last target
    bool paused;
    double value; // the last sample out
    double sr;
    LinearRamp ramp;
    long segment_count;
    long next_segment; // the one to start when the running one ends
    LineSegment segments[kMaxLineSegments];
};

t_class *line_class = nullptr;

MAXHOST_SIGNAL_BODY void line_perform64(t_object *ob, t_object *, double **, long, double **outs,
                                        long, long frames, long, void *) {
    auto *x = reinterpret_cast<t_line *>(ob);
    double *out = outs[0];
    long i = 0;
    while (!x->paused && i < frames) {
        if (!x->ramp.running()) {
            if (x->next_segment >= x->segment_count)
                break;
            const LineSegment &s = x->segments[x->next_segment++];
            const long n = rampSamples(s.ms, x->sr);
            if (n > 0) {
                x->ramp.start(x->value, s.target, n);
            } else {
                x->value = s.target;
            }
            if (n == 0 && x->next_segment == x->segment_count)
                clock_delay(x->done_clock, 0);
            continue;
        }
        i += x->ramp.render(out + i, frames - i, x->value);
        if (!x->ramp.running() && x->next_segment == x->segment_count)
            clock_delay(x->done_clock, 0);
    }
    fillVector(out + i, frames - i, x->value);
}

void line_dsp64(t_line *x, t_object *dsp64, short *, double samplerate, long, long) {
    x->sr = samplerate;
    object_method(dsp64, gensym("dsp_add64"), x, vectorRoutine<line_perform64>(), 0, nullptr);
}

void line_done(t_line *x) {
    outlet_bang(x->done_outlet);
}

// The segments from now on, in place of those not yet run.
void lineProgram(t_line *x, const LineSegment *segments, long count) {
    for (long i = 0; i < count; ++i)
        x->segments[i] = segments[i];
    x->segment_count = count;
    x->next_segment = 0;
    x->ramp.stop();
    x->paused = false;
}

void line_float(t_line *x, double target) {
    const LineSegment s{target, x->ramp_ms_set ? x->ramp_ms : 0};
    x->ramp_ms_set = false;
    lineProgram(x, &s, 1);
}

void line_int(t_line *x, t_atom_long target) {
    line_float(x, static_cast<double>(target));
}

void line_list(t_line *x, t_symbol *, long ac, t_atom *av) {
    for (long i = 0; i < ac; ++i)
        if (av[i].a_type != A_LONG && av[i].a_type != A_FLOAT) {
            object_error(&x->ob.z_ob, "a list of targets and times takes only numbers; ignored");
            return;
        }
    long count = (ac + 1) / 2;
    if (count > kMaxLineSegments) {
        object_error(&x->ob.z_ob, "%ld segments: at most %ld in one list, the rest dropped", count,
                     kMaxLineSegments);
        count = kMaxLineSegments;
    }
    LineSegment segments[kMaxLineSegments];
    for (long i = 0; i < count; ++i) {
        const double ms = 2 * i + 1 < ac ? atom_getfloat(av + 2 * i + 1) : 0;
        segments[i] = {atom_getfloat(av + 2 * i), ms > 0 ? ms : 0};
    }
    x->ramp_ms_set = false;
    lineProgram(x, segments, count);
}

void line_ft1(t_line *x, double ms) {
    x->ramp_ms = ms > 0 ? ms : 0;
    x->ramp_ms_set = true;
}

void line_stop(t_line *x) {
    lineProgram(x, nullptr, 0);
}

void line_pause(t_line *x) {
    x->paused = true;
}

void line_resume(t_line *x) {
    x->paused = false;
}

void *line_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_line *>(object_alloc(line_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 0); // first: the free method calls dsp_free
    x->done_clock = clock_new(x, vortamax::HostMethod(line_done));
    if (!x->done_clock) {
        object_free(x);
        return nullptr;
    }
    x->sr = sys_getsr();
    if (plainArgumentCount(ac, av) > 0)
        x->value = atom_getfloat(av);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    floatin(x, 1);
    x->done_outlet = outlet_new(x, "bang");
    outlet_new(x, "signal");
    return x;
}

void line_free(t_line *x) {
    dsp_free(&x->ob);
    if (x->done_clock)
        freeobject(x->done_clock);
}

} // namespace

BuiltinClass builtinLine() {
    BuiltinClass b{{{"line~", &line_class}},
                   sizeof(t_line),
                   line_new,
                   line_free,
                   {{"dsp64", line_dsp64, {A_CANT}},
                    {"float", line_float, {A_FLOAT}},
                    {"int", line_int, {A_LONG}},
                    {"list", line_list, {A_GIMME}},
                    {"ft1", line_ft1, {A_FLOAT}},
                    {"stop", line_stop},
                    {"pause", line_pause},
                    {"resume", line_resume}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
