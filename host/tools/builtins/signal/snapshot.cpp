// "snapshot~", Max's signal-to-number converter: the perform routine keeps one sample of each
// vector (the one at the offset: 0, the default, is the vector's first and oldest sample; it is
// held to the vector's last), and a float with it leaves the outlet every interval ms while
// audio is on and the clock is active, and at each bang. The arguments are the interval in ms
// (0, the default: only on bang) and the offset. Inlet 1: the signal; bang; an int, non-zero
// to start the clock and 0 to stop it (a float is taken as an int). Inlet 2: an int or float,
// the interval in ms (0 stops the clock).
// Chosen where Max's pages are silent (unverified): with no vector computed yet the value is
// 0; the clock runs only while audio is on, its first report one interval after audio starts
// (or after the number that starts it, or after the box is made while audio runs);
// "sampleinterval N" (an interval of N samples) takes
// the sample rate of the running or last audio. A clock due within a vector reports that
// vector's sample, as the host runs clocks after each vector.
// The attributes active, interval and offset (current Max's) hold the same settings.
// Left out: time values other than ms (note values) in the interval.
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_snapshot {
    t_pxobject ob;
    void *outlet;
    void *interval_inlet;
    t_clock *clock;
    double interval; // ms; 0: only on bang
    long offset;
    long active; // the clock runs while audio is on
    double value;
};

t_class *snapshot_class = nullptr;

void snapshot_perform64(t_object *ob, t_object *, double **ins, long, double **, long, long frames,
                        long, void *) {
    auto *x = reinterpret_cast<t_snapshot *>(ob);
    const long at = x->offset < frames ? x->offset : frames - 1;
    x->value = ins[0][at];
}

void snapshot_dsp64(t_snapshot *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, snapshot_perform64, 0, nullptr);
}

// Sets the clock for one interval from now, or unsets it when it should not run.
void snapshotArm(t_snapshot *x) {
    if (x->active && x->interval > 0 && sys_getdspstate())
        clock_fdelay(x->clock, x->interval);
    else
        clock_unset(x->clock);
}

void snapshot_tick(t_snapshot *x) {
    snapshotArm(x); // before the output, so that what it leads to may stop the clock
    outlet_float(x->outlet, x->value);
}

void snapshot_dspstate(t_snapshot *x, long on) {
    if (on)
        snapshotArm(x);
    else
        clock_unset(x->clock);
}

void snapshot_bang(t_snapshot *x) {
    outlet_float(x->outlet, x->value);
}

void snapshotSetInterval(t_snapshot *x, double ms) {
    x->interval = ms > 0 ? ms : 0;
    snapshotArm(x);
}

void snapshot_int(t_snapshot *x, t_atom_long v) {
    if (proxy_getinlet(&x->ob.z_ob) == 1) {
        snapshotSetInterval(x, static_cast<double>(v));
        return;
    }
    x->active = v != 0;
    snapshotArm(x);
}

void snapshot_float(t_snapshot *x, double v) {
    if (proxy_getinlet(&x->ob.z_ob) == 1)
        snapshotSetInterval(x, v);
    else
        snapshot_int(x, static_cast<t_atom_long>(v));
}

void snapshot_sampleinterval(t_snapshot *x, t_atom_long samples) {
    snapshotSetInterval(x, static_cast<double>(samples) * 1000.0 / sys_getsr());
}

t_max_err snapshot_set_interval_attribute(t_snapshot *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    snapshotSetInterval(x, atom_getfloat(av));
    return MAX_ERR_NONE;
}

t_max_err snapshot_set_offset(t_snapshot *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    const t_atom_long offset = atom_getlong(av);
    x->offset = offset > 0 ? static_cast<long>(offset) : 0;
    return MAX_ERR_NONE;
}

t_max_err snapshot_set_active(t_snapshot *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    x->active = atom_getlong(av) != 0;
    snapshotArm(x);
    return MAX_ERR_NONE;
}

void *snapshot_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_snapshot *>(object_alloc(snapshot_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1); // first: the free method calls dsp_free
    x->clock = clock_new(x, vortamax::HostMethod(snapshot_tick));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    x->active = true;
    const long n = plainArgumentCount(ac, av);
    for (long i = 0; i < n && i < 2; ++i) {
        if (av[i].a_type != A_LONG && av[i].a_type != A_FLOAT) {
            object_error(&x->ob.z_ob,
                         "the arguments are an interval in ms and an offset in "
                         "samples; %s ignored",
                         atom_getsym(av + i)->s_name);
            continue;
        }
        if (i == 0)
            x->interval = atom_getfloat(av) > 0 ? atom_getfloat(av) : 0;
        else
            x->offset = atom_getlong(av + 1) > 0 ? static_cast<long>(atom_getlong(av + 1)) : 0;
    }
    processAttributeArguments(x, ac, av);
    x->interval_inlet = proxy_new(x, 1, &x->ob.z_in);
    x->outlet = outlet_new(x, "float");
    snapshotArm(x); // made while audio is on: no dspstate message comes
    return x;
}

void snapshot_free(t_snapshot *x) {
    dsp_free(&x->ob);
    if (x->interval_inlet)
        object_free(x->interval_inlet);
    if (x->clock)
        freeobject(x->clock);
}

void snapshot_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("active", gensym("long"), 0, nullptr,
                                     vortamax::HostMethod(snapshot_set_active),
                                     offsetof(t_snapshot, active)));
    class_addattr(c, attr_offset_new("interval", gensym("float64"), 0, nullptr,
                                     vortamax::HostMethod(snapshot_set_interval_attribute),
                                     offsetof(t_snapshot, interval)));
    class_addattr(c, attr_offset_new("offset", gensym("long"), 0, nullptr,
                                     vortamax::HostMethod(snapshot_set_offset),
                                     offsetof(t_snapshot, offset)));
}

} // namespace

BuiltinClass builtinSnapshot() {
    BuiltinClass b{{{"snapshot~", &snapshot_class}},
                   sizeof(t_snapshot),
                   snapshot_new,
                   snapshot_free,
                   {{"dsp64", snapshot_dsp64, {A_CANT}},
                    {"dspstate", snapshot_dspstate, {A_CANT}},
                    {"bang", snapshot_bang},
                    {"int", snapshot_int, {A_LONG}},
                    {"float", snapshot_float, {A_FLOAT}},
                    {"sampleinterval", snapshot_sampleinterval, {A_LONG}}}};
    b.dsp = true;
    b.add_attributes = snapshot_attributes;
    return b;
}

} // namespace maxhost_tool
