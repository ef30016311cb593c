// "clip~", Max's signal limiter: each sample of inlet 1 held to [minimum, maximum], the
// minimum from inlet 2 and the maximum from inlet 3, each a signal or, while none is
// connected there, the last number received (the arguments at first, both 0 by default, so
// that with no arguments every sample becomes 0). Attribute "mode": 0 (the default) limits,
// 1 gives 0 for a sample outside the range and passes the others.
// Chosen where Max's pages are silent (unverified): a minimum above the maximum gives the
// minimum on every sample in mode 0 (the maximum is applied first) and 0 in mode 1; a number
// at inlet 1 while no signal is connected there is the input, as a constant signal; numbers
// take effect at the start of the next vector.
// Left out: nothing of what the pages list.
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/signal/number_arguments.h"
#include "builtins/signal/signal_or_number.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_clip {
    t_pxobject ob;
    double number[3]; // input, minimum, maximum while no signal is connected there
    long mode;
};

t_class *clip_class = nullptr;

template <bool In, bool Lo, bool Hi, bool Zero>
void clipLoop(const t_clip *x, double **ins, double *out, long frames) {
    const double *in = ins[0];
    const double *lo = ins[1];
    const double *hi = ins[2];
    for (long i = 0; i < frames; ++i) {
        const double v = signalOrNumber<In>(in, x->number[0], i);
        const double l = signalOrNumber<Lo>(lo, x->number[1], i);
        const double h = signalOrNumber<Hi>(hi, x->number[2], i);
        if constexpr (Zero) {
            out[i] = (v < l || v > h) ? 0.0 : v;
        } else {
            const double below = v > h ? h : v;
            out[i] = below < l ? l : below;
        }
    }
}

// The mode is read once per vector, so that a change of it needs no new compile.
template <bool In, bool Lo, bool Hi>
struct ClipRoutine {
    static void perform(t_object *ob, t_object *, double **ins, long, double **outs, long,
                        long frames, long, void *) {
        const auto *x = reinterpret_cast<t_clip *>(ob);
        if (x->mode == 1)
            clipLoop<In, Lo, Hi, true>(x, ins, outs[0], frames);
        else
            clipLoop<In, Lo, Hi, false>(x, ins, outs[0], frames);
    }
};

void clip_dsp64(t_clip *x, t_object *dsp64, short *count, double, long, long) {
    const t_perfroutine64 routine = routineForInlets<ClipRoutine, 3>(count);
    object_method(dsp64, gensym("dsp_add64"), x, routine, 0, nullptr);
}

void clip_float(t_clip *x, double v) {
    x->number[proxy_getinlet(&x->ob.z_ob)] = v;
}

void clip_int(t_clip *x, t_atom_long v) {
    clip_float(x, static_cast<double>(v));
}

t_max_err clip_set_mode(t_clip *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    const t_atom_long mode = atom_getlong(av);
    if (mode != 0 && mode != 1) {
        object_error(&x->ob.z_ob, "mode is 0 (limit) or 1 (zero outside); %ld ignored",
                     static_cast<long>(mode));
        return MAX_ERR_GENERIC;
    }
    x->mode = static_cast<long>(mode);
    return MAX_ERR_NONE;
}

void *clip_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_clip *>(object_alloc(clip_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 3);
    readNumberArguments(&x->ob.z_ob, ac, av, "a minimum and a maximum",
                        {&x->number[1], &x->number[2]});
    processAttributeArguments(x, ac, av);
    outlet_new(x, "signal");
    return x;
}

void clip_free(t_clip *x) {
    dsp_free(&x->ob);
}

void clip_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("mode", gensym("long"), 0, nullptr,
                                     vortamax::HostMethod(clip_set_mode), offsetof(t_clip, mode)));
}

} // namespace

BuiltinClass builtinClipSignal() {
    BuiltinClass b{{{"clip~", &clip_class}},
                   sizeof(t_clip),
                   clip_new,
                   clip_free,
                   {{"dsp64", clip_dsp64, {A_CANT}},
                    {"float", clip_float, {A_FLOAT}},
                    {"int", clip_int, {A_LONG}}}};
    b.dsp = true;
    b.add_attributes = clip_attributes;
    return b;
}

} // namespace maxhost_tool
