// "thresh~", Max's signal comparator with hysteresis: a 0/1 signal, 0 at first, that becomes
// 1 on a sample of inlet 1 at or above the high threshold and goes back to 0 on a sample at or
// below the low threshold (below it, when the two are equal). The arguments are the low and
// the high threshold (both 0 by default; a single argument is the low one); inlets 2 and 3
// take them as signals or, while none is connected there, as numbers.
// Chosen where Max's pages are silent (unverified): each start of audio begins again at 0;
// while the output is 0 only the high threshold is looked at, while it is 1 only the low one
// (so with the low threshold above the high one the output alternates); a number at inlet 1
// while no signal is connected there is the input, as a constant signal.
// Left out: nothing of what the pages list.
#include "builtins/builtin_classes.h"
#include "builtins/signal/number_arguments.h"
#include "builtins/signal/signal_or_number.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_thresh {
    t_pxobject ob;
    double number[3]; // input, low, high while no signal is connected there
    double state;     // 0 or 1
};

t_class *thresh_class = nullptr;

template <bool In, bool Lo, bool Hi>
void threshPerform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_thresh *>(ob);
    const double *in = ins[0];
    const double *lo = ins[1];
    const double *hi = ins[2];
    double *out = outs[0];
    double state = x->state;
    for (long i = 0; i < frames; ++i) {
        const double v = signalOrNumber<In>(in, x->number[0], i);
        const double l = signalOrNumber<Lo>(lo, x->number[1], i);
        const double h = signalOrNumber<Hi>(hi, x->number[2], i);
        if (state == 0) {
            if (v >= h)
                state = 1;
        } else if (l == h ? v < l : v <= l) {
            state = 0;
        }
        out[i] = state;
    }
    x->state = state;
}

template <bool In, bool Lo, bool Hi>
struct ThreshRoutine {
    static constexpr t_perfroutine64 perform = threshPerform64<In, Lo, Hi>;
};

void thresh_dsp64(t_thresh *x, t_object *dsp64, short *count, double, long, long) {
    const t_perfroutine64 routine = routineForInlets<ThreshRoutine, 3>(count);
    object_method(dsp64, gensym("dsp_add64"), x, routine, 0, nullptr);
}

void thresh_dspstate(t_thresh *x, long on) {
    if (on)
        x->state = 0;
}

void thresh_float(t_thresh *x, double v) {
    x->number[proxy_getinlet(&x->ob.z_ob)] = v;
}

void thresh_int(t_thresh *x, t_atom_long v) {
    thresh_float(x, static_cast<double>(v));
}

void *thresh_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_thresh *>(object_alloc(thresh_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 3);
    readNumberArguments(&x->ob.z_ob, ac, av, "a low and a high threshold",
                        {&x->number[1], &x->number[2]});
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    outlet_new(x, "signal");
    return x;
}

void thresh_free(t_thresh *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinThresh() {
    BuiltinClass b{{{"thresh~", &thresh_class}},
                   sizeof(t_thresh),
                   thresh_new,
                   thresh_free,
                   {{"dsp64", thresh_dsp64, {A_CANT}},
                    {"dspstate", thresh_dspstate, {A_CANT}},
                    {"float", thresh_float, {A_FLOAT}},
                    {"int", thresh_int, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
