// "curve~", Max's signal ramp of curved segments: a number at the left inlet is a target,
// reached over the time last sent to inlet 2 if one came since the previous target (the time
// is used once), else at once, bent by the curve parameter (inlet 3, -1..1). A list is
// "target time [curve]" groups run one after the other (two items: one segment with the
// current curve); any new number or list drops the segments not yet run. The arguments are
// the first value and the curve parameter (both 0). The right outlet bangs when the last
// segment ends.
// Ramp timing as line~'s: a segment of T ms lasts n = T * sr / 1000 samples, rounded to the
// nearest (less than half a sample is a jump), its last sample exactly the target.
// Chosen where Max's pages are silent (unverified, Max's formula is not documented and not
// reproduced): sample k (1..n) of a segment from v0 to v1 with curve c is
// v0 + (v1 - v0) * f(k / n), f(t) = expm1(K t) / expm1(K), K = 4 atanh(c) (f(t) = t for
// c = 0): halfway through in time the output has gone (1 - c) / 2 of the way, so c above 0
// starts slowly and ends fast (exponential, rising or falling) and c below 0 the reverse;
// c is held to -0.999..0.999; a triple's curve becomes the current curve; a list longer than
// 42 groups is an error and the rest is dropped; a negative time is 0; a segment starts at
// the first sample of the vector after its message.
// Left out: Max's time formats (note values), "stop", "pause" and "resume" (not documented
// for curve~), the piecewise approximation itself (each sample is computed exactly); an
// "@name" argument is warned about.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "builtins/signal/linear_ramp.h"
#include "builtins/signal/number_arguments.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxCurveSegments = 42;
constexpr double kSteepestCurve = 0.999;

struct CurveSegment {
    double target;
    double ms;
    double curve;
};

struct t_curve {
    t_pxobject ob;
    void *done_outlet;
    void *time_inlet;
    void *curve_inlet;
    t_clock *done_clock;
    double ramp_ms;   // from inlet 2, for the next lone target
    bool ramp_ms_set; // since the last target
    double curve;     // for the segments that give none
    double value;     // the last sample out
    double sr;
    // The running segment.
    double from;
    double delta;
    double bend;  // K; 0: straight
    double scale; // 1 / expm1(K)
    long length;
    long done;
    long segment_count;
    long next_segment; // the one to start when the running one ends
    CurveSegment segments[kMaxCurveSegments];
};

t_class *curve_class = nullptr;

inline double heldCurve(double c) {
    if (!(c > -kSteepestCurve))
        return -kSteepestCurve;
    return c < kSteepestCurve ? c : kSteepestCurve;
}

void curveStart(t_curve *x, const CurveSegment &s, long n) {
    x->from = x->value;
    x->delta = s.target - x->value;
    x->bend = 4 * std::atanh(heldCurve(s.curve));
    x->scale = x->bend != 0 ? 1 / std::expm1(x->bend) : 1;
    x->length = n;
    x->done = 0;
}

// The next samples of the running segment, at most n; answers how many.
long curveRender(t_curve *x, double *out, long n, double target) {
    long m = x->length - x->done;
    if (m > n)
        m = n;
    const double inverse_length = 1.0 / static_cast<double>(x->length);
    const double bend = x->bend;
    for (long i = 0; i < m; ++i) {
        const double t = static_cast<double>(x->done + i + 1) * inverse_length;
        const double f = bend != 0 ? std::expm1(bend * t) * x->scale : t;
        out[i] = x->from + x->delta * f;
    }
    x->done += m;
    if (m > 0) {
        if (x->done == x->length)
            out[m - 1] = target; // the formula may miss the target by a rounding
        x->value = out[m - 1];
    }
    return m;
}

void curve_perform64(t_object *ob, t_object *, double **, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_curve *>(ob);
    double *out = outs[0];
    long i = 0;
    while (i < frames) {
        if (x->done >= x->length) {
            if (x->next_segment >= x->segment_count)
                break;
            const CurveSegment &s = x->segments[x->next_segment++];
            const long n = rampSamples(s.ms, x->sr);
            if (n > 0)
                curveStart(x, s, n);
            else
                x->value = s.target;
            if (n == 0 && x->next_segment == x->segment_count)
                clock_delay(x->done_clock, 0);
            continue;
        }
        const double target = x->segments[x->next_segment - 1].target;
        i += curveRender(x, out + i, frames - i, target);
        if (x->done >= x->length && x->next_segment == x->segment_count)
            clock_delay(x->done_clock, 0);
    }
    const double v = x->value;
    for (; i < frames; ++i)
        out[i] = v;
}

void curve_dsp64(t_curve *x, t_object *dsp64, short *, double samplerate, long, long) {
    x->sr = samplerate;
    object_method(dsp64, gensym("dsp_add64"), x, curve_perform64, 0, nullptr);
}

void curve_done(t_curve *x) {
    outlet_bang(x->done_outlet);
}

// The segments from now on, in place of those not yet run.
void curveProgram(t_curve *x, const CurveSegment *segments, long count) {
    for (long i = 0; i < count; ++i)
        x->segments[i] = segments[i];
    x->segment_count = count;
    x->next_segment = 0;
    x->done = x->length; // the running one ends where it is
}

void curve_float(t_curve *x, double v) {
    switch (proxy_getinlet(&x->ob.z_ob)) {
    case 0: {
        const CurveSegment s{v, x->ramp_ms_set ? x->ramp_ms : 0, x->curve};
        x->ramp_ms_set = false;
        curveProgram(x, &s, 1);
        break;
    }
    case 1:
        x->ramp_ms = v > 0 ? v : 0;
        x->ramp_ms_set = true;
        break;
    default: x->curve = v;
    }
}

void curve_int(t_curve *x, t_atom_long v) {
    curve_float(x, static_cast<double>(v));
}

void curve_list(t_curve *x, t_symbol *, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob.z_ob) != 0) {
        object_error(&x->ob.z_ob, "a list of segments goes to the left inlet; ignored");
        return;
    }
    for (long i = 0; i < ac; ++i)
        if (av[i].a_type != A_LONG && av[i].a_type != A_FLOAT) {
            object_error(&x->ob.z_ob, "a list of segments takes only numbers; ignored");
            return;
        }
    const long group = ac == 2 ? 2 : 3;
    long count = (ac + group - 1) / group;
    if (count > kMaxCurveSegments) {
        object_error(&x->ob.z_ob, "%ld segments: at most %ld in one list, the rest dropped", count,
                     kMaxCurveSegments);
        count = kMaxCurveSegments;
    }
    CurveSegment segments[kMaxCurveSegments];
    for (long i = 0; i < count; ++i) {
        const long at = group * i;
        const double ms = at + 1 < ac ? atom_getfloat(av + at + 1) : 0;
        if (group == 3 && at + 2 < ac)
            x->curve = atom_getfloat(av + at + 2);
        segments[i] = {atom_getfloat(av + at), ms > 0 ? ms : 0, x->curve};
    }
    x->ramp_ms_set = false;
    curveProgram(x, segments, count);
}

void *curve_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_curve *>(object_alloc(curve_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 0); // first: the free method calls dsp_free
    x->done_clock = clock_new(x, vortamax::HostMethod(curve_done));
    if (!x->done_clock) {
        object_free(x);
        return nullptr;
    }
    x->sr = sys_getsr();
    readNumberArguments(&x->ob.z_ob, ac, av, "a value and a curve", {&x->value, &x->curve});
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    x->curve_inlet = proxy_new(x, 2, &x->ob.z_in); // inlets are made right to left
    x->time_inlet = proxy_new(x, 1, &x->ob.z_in);
    x->done_outlet = outlet_new(x, "bang");
    outlet_new(x, "signal");
    return x;
}

void curve_free(t_curve *x) {
    dsp_free(&x->ob);
    if (x->time_inlet)
        object_free(x->time_inlet);
    if (x->curve_inlet)
        object_free(x->curve_inlet);
    if (x->done_clock)
        freeobject(x->done_clock);
}

} // namespace

BuiltinClass builtinCurve() {
    BuiltinClass b{{{"curve~", &curve_class}},
                   sizeof(t_curve),
                   curve_new,
                   curve_free,
                   {{"dsp64", curve_dsp64, {A_CANT}},
                    {"float", curve_float, {A_FLOAT}},
                    {"int", curve_int, {A_LONG}},
                    {"list", curve_list, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
