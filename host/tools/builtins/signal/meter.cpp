// "meter~", Max's peak meter, headless: the largest absolute sample that reached the inlet
// during each interval leaves the outlet as a float at the interval's end, while audio is on,
// and the peak starts again from 0. A number at the inlet goes out at once, as the peak that
// the meter then shows. "interval MS" (also "@interval MS" in the box) sets the interval, 50 ms
// by default, held to 10..2000 ms as in Max.
// Chosen where Max's pages are silent (unverified): the first report one interval after audio
// starts (or after the box is made while audio runs); a clock due within a vector reports the peak up to that vector's end, as the host
// runs clocks after each vector; a NaN sample does not raise the peak. Left out: the display
// (LEDs, colours, dbperled, numleds and the over-LED); an "@name" argument other than interval
// is an error (no such attribute).
#include <cmath>
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_meter {
    t_pxobject ob;
    void *outlet;
    t_clock *clock;
    double interval;
    double peak;
};

t_class *meter_class = nullptr;

void meter_perform64(t_object *ob, t_object *, double **ins, long, double **, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_meter *>(ob);
    const double *in = ins[0];
    double peak = x->peak;
    for (long i = 0; i < frames; ++i) {
        const double a = std::fabs(in[i]);
        peak = a > peak ? a : peak;
    }
    x->peak = peak;
}

void meter_dsp64(t_meter *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, meter_perform64, 0, nullptr);
}

void meter_tick(t_meter *x) {
    clock_fdelay(x->clock, x->interval);
    const double peak = x->peak;
    x->peak = 0;
    outlet_float(x->outlet, peak);
}

void meter_dspstate(t_meter *x, long on) {
    x->peak = 0;
    if (on)
        clock_fdelay(x->clock, x->interval);
    else
        clock_unset(x->clock);
}

void meter_float(t_meter *x, double v) {
    outlet_float(x->outlet, v);
}

void meter_int(t_meter *x, t_atom_long v) {
    meter_float(x, static_cast<double>(v));
}

t_max_err meter_set_interval(t_meter *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    const double ms = atom_getfloat(av);
    x->interval = ms < 10 ? 10 : (ms > 2000 ? 2000 : ms);
    return MAX_ERR_NONE;
}

void *meter_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_meter *>(object_alloc(meter_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1); // first: the free method calls dsp_free
    x->clock = clock_new(x, vortamax::HostMethod(meter_tick));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    x->interval = 50;
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "meter~ takes no arguments; ignored");
    processAttributeArguments(x, ac, av);
    x->outlet = outlet_new(x, "float");
    if (sys_getdspstate()) // made while audio is on: no dspstate message comes
        clock_fdelay(x->clock, x->interval);
    return x;
}

void meter_free(t_meter *x) {
    dsp_free(&x->ob);
    if (x->clock)
        freeobject(x->clock);
}

void meter_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("interval", gensym("float64"), 0, nullptr,
                                     vortamax::HostMethod(meter_set_interval),
                                     offsetof(t_meter, interval)));
}

} // namespace

BuiltinClass builtinMeter() {
    BuiltinClass b{{{"meter~", &meter_class}},
                   sizeof(t_meter),
                   meter_new,
                   meter_free,
                   {{"dsp64", meter_dsp64, {A_CANT}},
                    {"dspstate", meter_dspstate, {A_CANT}},
                    {"float", meter_float, {A_FLOAT}},
                    {"int", meter_int, {A_LONG}}}};
    b.dsp = true;
    b.add_attributes = meter_attributes;
    return b;
}

} // namespace maxhost_tool
