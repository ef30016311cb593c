// "sah~", Max's sample and hold: inlet 1 is the signal sampled, inlet 2 the control. When the
// control passes the threshold (triggermode 0, the default: from at most the threshold to
// above it; 1: from at least the threshold to below it), the input of that sample is taken
// and held on the output until the next such passage. The argument is the threshold (0 by
// default); a float or int at inlet 1 sets it, as do the attributes "thresh" and
// "triggermode".
// Chosen where Max's pages are silent (unverified): the output is 0 and the control's previous
// sample 0 until the first trigger, and again at each start of audio; the descending mode is
// the mirror of the ascending one.
// Left out: the attribute "duration" (and Max's further trigger modes), whose rules the pages
// do not give: an "@duration" argument is reported.
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_sah {
    t_pxobject ob;
    double thresh;
    long triggermode; // 0 ascending, 1 descending
    double previous;  // the control's last sample
    double held;
};

t_class *sah_class = nullptr;

template <bool Descending>
void sahLoop(t_sah *x, const double *in, const double *control, double *out, long frames) {
    const double thresh = x->thresh;
    double previous = x->previous;
    double held = x->held;
    for (long i = 0; i < frames; ++i) {
        const double v = in[i];
        const double c = control[i];
        const bool passes =
            Descending ? (previous >= thresh && c < thresh) : (previous <= thresh && c > thresh);
        if (passes)
            held = v;
        previous = c;
        out[i] = held;
    }
    x->previous = previous;
    x->held = held;
}

void sah_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                   long, void *) {
    auto *x = reinterpret_cast<t_sah *>(ob);
    if (x->triggermode == 1)
        sahLoop<true>(x, ins[0], ins[1], outs[0], frames);
    else
        sahLoop<false>(x, ins[0], ins[1], outs[0], frames);
}

void sah_dsp64(t_sah *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, sah_perform64, 0, nullptr);
}

void sah_dspstate(t_sah *x, long on) {
    if (on) {
        x->previous = 0;
        x->held = 0;
    }
}

void sah_float(t_sah *x, double v) {
    if (proxy_getinlet(&x->ob.z_ob) == 0)
        x->thresh = v;
    else
        object_error(&x->ob.z_ob, "the right inlet takes the control signal; the threshold "
                                  "goes left");
}

void sah_int(t_sah *x, t_atom_long v) {
    sah_float(x, static_cast<double>(v));
}

t_max_err sah_set_triggermode(t_sah *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    const t_atom_long mode = atom_getlong(av);
    if (mode != 0 && mode != 1) {
        object_error(&x->ob.z_ob,
                     "triggermode is 0 (ascending) or 1 (descending) in this host; %ld ignored",
                     static_cast<long>(mode));
        return MAX_ERR_GENERIC;
    }
    x->triggermode = static_cast<long>(mode);
    return MAX_ERR_NONE;
}

void *sah_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_sah *>(object_alloc(sah_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 2);
    if (plainArgumentCount(ac, av) > 0) {
        if (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT)
            x->thresh = atom_getfloat(av);
        else
            object_error(&x->ob.z_ob, "the argument is a threshold; %s ignored",
                         atom_getsym(av)->s_name);
    }
    processAttributeArguments(x, ac, av);
    outlet_new(x, "signal");
    return x;
}

void sah_free(t_sah *x) {
    dsp_free(&x->ob);
}

void sah_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("thresh", gensym("float64"), 0, nullptr, nullptr,
                                     offsetof(t_sah, thresh)));
    class_addattr(c, attr_offset_new("triggermode", gensym("long"), 0, nullptr,
                                     vortamax::HostMethod(sah_set_triggermode),
                                     offsetof(t_sah, triggermode)));
}

} // namespace

BuiltinClass builtinSah() {
    BuiltinClass b{{{"sah~", &sah_class}},
                   sizeof(t_sah),
                   sah_new,
                   sah_free,
                   {{"dsp64", sah_dsp64, {A_CANT}},
                    {"dspstate", sah_dspstate, {A_CANT}},
                    {"float", sah_float, {A_FLOAT}},
                    {"int", sah_int, {A_LONG}}}};
    b.dsp = true;
    b.add_attributes = sah_attributes;
    return b;
}

} // namespace maxhost_tool
