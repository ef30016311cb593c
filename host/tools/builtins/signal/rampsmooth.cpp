// "rampsmooth~", Max's linear smoothing of a signal: each time the input's value changes, the
// output starts a straight ramp from where it is to the new value over n samples, n being the
// ramp-up count when the new value is above the output and the ramp-down count otherwise (0,
// the default, or 1: at once). The arguments are the ramp-up and ramp-down counts; "ramp N"
// sets both, "rampup N" and "rampdown N" one each, as do the attributes "rampup" and
// "rampdown".
// Chosen where Max's pages are silent (unverified): the ramp's first step is on the sample
// where the input changed and the new value is reached exactly on its n-th sample; an input
// that changes during a ramp starts a new one from the current output; a single argument sets
// both counts; a count below 0 is 0; the output is 0 at each start of audio; a new count
// applies to the next ramp.
// Left out: a number at the inlet (an error: the inlet takes a signal).
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_rampsmooth {
    t_pxobject ob;
    long rampup;
    long rampdown;
    double y;      // the last output
    double target; // the input the ramp goes to
    double step;
    long remaining; // samples left in the ramp
};

t_class *rampsmooth_class = nullptr;

void rampsmooth_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                          long frames, long, void *) {
    auto *x = reinterpret_cast<t_rampsmooth *>(ob);
    const double *in = ins[0];
    double *out = outs[0];
    double y = x->y;
    double target = x->target;
    double step = x->step;
    long remaining = x->remaining;
    for (long i = 0; i < frames; ++i) {
        const double v = in[i];
        if (v != target) {
            target = v;
            const long n = v > y ? x->rampup : x->rampdown;
            remaining = n > 1 ? n : 1;
            step = (v - y) / static_cast<double>(remaining);
        }
        if (remaining > 0) {
            --remaining;
            y = remaining > 0 ? y + step : target; // the end exactly, whatever the rounding
        }
        out[i] = y;
    }
    x->y = y;
    x->target = target;
    x->step = step;
    x->remaining = remaining;
}

void rampsmooth_dsp64(t_rampsmooth *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, rampsmooth_perform64, 0, nullptr);
}

void rampsmooth_dspstate(t_rampsmooth *x, long on) {
    if (on) {
        x->y = 0;
        x->target = 0;
        x->remaining = 0;
    }
}

long rampsmoothCount(t_atom_long n) {
    return n > 0 ? static_cast<long>(n) : 0;
}

void rampsmooth_ramp(t_rampsmooth *x, t_atom_long n) {
    x->rampup = rampsmoothCount(n);
    x->rampdown = x->rampup;
}

void rampsmoothRampup(t_rampsmooth *x, t_atom_long n) {
    x->rampup = rampsmoothCount(n);
}

void rampsmoothRampdown(t_rampsmooth *x, t_atom_long n) {
    x->rampdown = rampsmoothCount(n);
}

// The attributes take the messages "rampup N" and "rampdown N" too.
t_max_err rampsmooth_set_rampup(t_rampsmooth *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    rampsmoothRampup(x, atom_getlong(av));
    return MAX_ERR_NONE;
}

t_max_err rampsmooth_set_rampdown(t_rampsmooth *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    rampsmoothRampdown(x, atom_getlong(av));
    return MAX_ERR_NONE;
}

void rampsmooth_float(t_rampsmooth *x, double) {
    object_error(&x->ob.z_ob, "the inlet takes a signal; the ramp lengths go in ramp, "
                              "rampup and rampdown");
}

void rampsmooth_int(t_rampsmooth *x, t_atom_long v) {
    rampsmooth_float(x, static_cast<double>(v));
}

void *rampsmooth_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_rampsmooth *>(object_alloc(rampsmooth_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    const long n = plainArgumentCount(ac, av);
    for (long i = 0; i < n && i < 2; ++i) {
        if (av[i].a_type != A_LONG && av[i].a_type != A_FLOAT)
            object_error(&x->ob.z_ob,
                         "the arguments are ramp-up and ramp-down samples; %s "
                         "ignored",
                         atom_getsym(av + i)->s_name);
        else if (i == 0)
            rampsmooth_ramp(x, atom_getlong(av));
        else
            rampsmoothRampdown(x, atom_getlong(av + 1));
    }
    processAttributeArguments(x, ac, av);
    outlet_new(x, "signal");
    return x;
}

void rampsmooth_free(t_rampsmooth *x) {
    dsp_free(&x->ob);
}

void rampsmooth_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("rampup", gensym("long"), 0, nullptr,
                                     vortamax::HostMethod(rampsmooth_set_rampup),
                                     offsetof(t_rampsmooth, rampup)));
    class_addattr(c, attr_offset_new("rampdown", gensym("long"), 0, nullptr,
                                     vortamax::HostMethod(rampsmooth_set_rampdown),
                                     offsetof(t_rampsmooth, rampdown)));
}

} // namespace

BuiltinClass builtinRampsmooth() {
    BuiltinClass b{{{"rampsmooth~", &rampsmooth_class}},
                   sizeof(t_rampsmooth),
                   rampsmooth_new,
                   rampsmooth_free,
                   {{"dsp64", rampsmooth_dsp64, {A_CANT}},
                    {"dspstate", rampsmooth_dspstate, {A_CANT}},
                    {"float", rampsmooth_float, {A_FLOAT}},
                    {"int", rampsmooth_int, {A_LONG}},
                    {"ramp", rampsmooth_ramp, {A_LONG}}}};
    b.dsp = true;
    b.add_attributes = rampsmooth_attributes;
    return b;
}

} // namespace maxhost_tool
