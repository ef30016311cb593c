// "slide~", Max's logarithmic smoothing of a signal: per sample
// y[n] = y[n-1] + (x[n] - y[n-1]) / s, where s is the slide-up value while the input is above
// the last output and the slide-down value otherwise (1 passes the input unchanged). The
// arguments are slide up and slide down (1 by default); inlets 2 and 3 take them as signals
// or, while none is connected there, as numbers, as do the attributes "slideup" and
// "slidedown". A number at inlet 1 sets the last output, from which the next input slides.
// Chosen where Max's pages are silent (unverified): a slide value below 1 (or nan) is taken as
// 1; the last output is 0 at each start of audio.
// Left out: "reset", which the pages do not confirm.
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/signal/number_arguments.h"
#include "builtins/signal/signal_or_number.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_slide {
    t_pxobject ob;
    double y;
    double slideup;
    double slidedown;
};

t_class *slide_class = nullptr;

inline double slideDivisor(double s) {
    return s >= 1 ? s : 1;
}

template <bool Up, bool Down>
void slidePerform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                    long, void *) {
    auto *x = reinterpret_cast<t_slide *>(ob);
    const double *in = ins[0];
    const double *up = ins[1];
    const double *down = ins[2];
    double *out = outs[0];
    const double up_number = slideDivisor(x->slideup);
    const double down_number = slideDivisor(x->slidedown);
    double y = x->y;
    for (long i = 0; i < frames; ++i) {
        const double v = in[i];
        const double u = Up ? slideDivisor(up[i]) : up_number;
        const double d = Down ? slideDivisor(down[i]) : down_number;
        y = y + (v - y) / (v > y ? u : d); // a division, as the formula has it
        out[i] = y;
    }
    x->y = y;
}

template <bool Up, bool Down>
struct SlideRoutine {
    static constexpr t_perfroutine64 perform = slidePerform64<Up, Down>;
};

void slide_dsp64(t_slide *x, t_object *dsp64, short *count, double, long, long) {
    // Inlets 2 and 3, the slide values.
    const t_perfroutine64 routine = routineForInlets<SlideRoutine, 2>(count + 1);
    object_method(dsp64, gensym("dsp_add64"), x, routine, 0, nullptr);
}

void slide_dspstate(t_slide *x, long on) {
    if (on)
        x->y = 0;
}

void slide_float(t_slide *x, double v) {
    switch (proxy_getinlet(&x->ob.z_ob)) {
    case 0: x->y = v; break;
    case 1: x->slideup = v; break;
    default: x->slidedown = v;
    }
}

void slide_int(t_slide *x, t_atom_long v) {
    slide_float(x, static_cast<double>(v));
}

void *slide_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_slide *>(object_alloc(slide_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 3);
    x->slideup = 1;
    x->slidedown = 1;
    readNumberArguments(&x->ob.z_ob, ac, av, "slide up and slide down",
                        {&x->slideup, &x->slidedown});
    processAttributeArguments(x, ac, av);
    outlet_new(x, "signal");
    return x;
}

void slide_free(t_slide *x) {
    dsp_free(&x->ob);
}

void slide_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("slideup", gensym("float64"), 0, nullptr, nullptr,
                                     offsetof(t_slide, slideup)));
    class_addattr(c, attr_offset_new("slidedown", gensym("float64"), 0, nullptr, nullptr,
                                     offsetof(t_slide, slidedown)));
}

} // namespace

BuiltinClass builtinSlideSignal() {
    BuiltinClass b{{{"slide~", &slide_class}},
                   sizeof(t_slide),
                   slide_new,
                   slide_free,
                   {{"dsp64", slide_dsp64, {A_CANT}},
                    {"dspstate", slide_dspstate, {A_CANT}},
                    {"float", slide_float, {A_FLOAT}},
                    {"int", slide_int, {A_LONG}}}};
    b.dsp = true;
    b.add_attributes = slide_attributes;
    return b;
}

} // namespace maxhost_tool
