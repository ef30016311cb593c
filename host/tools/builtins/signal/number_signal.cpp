// "number~", Max's signal number box, headless. Outlet 1 is a signal of the box's value: a
// number at the left inlet becomes the value, reached in a straight ramp over the ramp time
// (the right inlet, ms, 0 by default: at once), with line~'s ramp timing (n = ms * sr / 1000
// samples, rounded; sample k of n is v0 + (v1 - v0) * k / n). "list VALUE RAMPTIME" sets both.
// Outlet 2 is a float of what the box shows, every interval ms while audio is on ("interval
// MS", also "@interval MS" in the box, 100 by default): the first sample of the latest vector
// of the signal at the left inlet in monitor mode, the value in output mode; bang sends it at
// once. The box starts in monitor mode; a number at the left inlet switches it to output mode.
// Chosen where Max's pages are silent (unverified): the switch to output mode on a number; the
// first sample of a vector as the one shown; a number takes effect at the start of the next
// vector; the first report one interval after audio starts (or after the box is made while
// audio runs); with no vector computed yet the
// input shown is 0. Left out: the display, "allow", "flags", "min", "max", and the attributes
// other than interval (ft1, monitormode, minimum, maximum, numdecimalplaces); another "@name"
// argument is an error (no such attribute).
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/signal/linear_ramp.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_number_signal {
    t_pxobject ob;
    void *float_outlet;
    t_clock *clock;
    double interval;
    double ramp_ms;
    bool output_mode;
    bool target_pending; // a number waits for the next vector
    double target;
    double value; // the last sample of outlet 1
    double shown_input;
    double sr;
    LinearRamp ramp;
};

t_class *number_signal_class = nullptr;

void number_signal_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                             long frames, long, void *) {
    auto *x = reinterpret_cast<t_number_signal *>(ob);
    x->shown_input = ins[0][0]; // before outlet 1 writes: they may share memory
    if (x->target_pending) {
        x->target_pending = false;
        const long n = rampSamples(x->ramp_ms, x->sr);
        if (n > 0)
            x->ramp.start(x->value, x->target, n);
        else {
            x->ramp.stop();
            x->value = x->target;
        }
    }
    double *out = outs[0];
    long i = x->ramp.running() ? x->ramp.render(out, frames, x->value) : 0;
    const double v = x->value;
    for (; i < frames; ++i)
        out[i] = v;
}

void number_signal_dsp64(t_number_signal *x, t_object *dsp64, short *, double samplerate, long,
                         long) {
    x->sr = samplerate;
    object_method(dsp64, gensym("dsp_add64"), x, number_signal_perform64, 0, nullptr);
}

double numberSignalShown(const t_number_signal *x) {
    if (!x->output_mode)
        return x->shown_input;
    return x->target_pending ? x->target : x->value; // a number is shown as it arrives
}

void number_signal_tick(t_number_signal *x) {
    clock_fdelay(x->clock, x->interval);
    outlet_float(x->float_outlet, numberSignalShown(x));
}

void number_signal_dspstate(t_number_signal *x, long on) {
    if (on)
        clock_fdelay(x->clock, x->interval);
    else
        clock_unset(x->clock);
}

void number_signal_bang(t_number_signal *x) {
    outlet_float(x->float_outlet, numberSignalShown(x));
}

void number_signal_float(t_number_signal *x, double v) {
    x->output_mode = true;
    x->target = v;
    x->target_pending = true;
}

void number_signal_int(t_number_signal *x, t_atom_long v) {
    number_signal_float(x, static_cast<double>(v));
}

void number_signal_ft1(t_number_signal *x, double ms) {
    x->ramp_ms = ms > 0 ? ms : 0;
}

void number_signal_list(t_number_signal *x, t_symbol *, long ac, t_atom *av) {
    if (ac != 2 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT) ||
        (av[1].a_type != A_LONG && av[1].a_type != A_FLOAT)) {
        object_error(&x->ob.z_ob, "a list is a value and a ramp time in ms; ignored");
        return;
    }
    number_signal_ft1(x, atom_getfloat(av + 1));
    number_signal_float(x, atom_getfloat(av));
}

t_max_err number_signal_set_interval(t_number_signal *x, void *, long ac, t_atom *av) {
    if (ac < 1 || (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    // A clock of no interval would report for ever at one logical time.
    const double ms = atom_getfloat(av);
    x->interval = ms >= 1 ? ms : 1;
    return MAX_ERR_NONE;
}

void *number_signal_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_number_signal *>(object_alloc(number_signal_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1); // first: the free method calls dsp_free
    x->clock = clock_new(x, vortamax::HostMethod(number_signal_tick));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    x->interval = 100;
    x->sr = sys_getsr();
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "number~ takes no arguments; ignored");
    processAttributeArguments(x, ac, av);
    floatin(x, 1);
    x->float_outlet = outlet_new(x, "float");
    outlet_new(x, "signal");
    if (sys_getdspstate()) // made while audio is on: no dspstate message comes
        clock_fdelay(x->clock, x->interval);
    return x;
}

void number_signal_free(t_number_signal *x) {
    dsp_free(&x->ob);
    if (x->clock)
        freeobject(x->clock);
}

void number_signal_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("interval", gensym("float64"), 0, nullptr,
                                     vortamax::HostMethod(number_signal_set_interval),
                                     offsetof(t_number_signal, interval)));
}

} // namespace

BuiltinClass builtinNumberSig() {
    BuiltinClass b{{{"number~", &number_signal_class}},
                   sizeof(t_number_signal),
                   number_signal_new,
                   number_signal_free,
                   {{"dsp64", number_signal_dsp64, {A_CANT}},
                    {"dspstate", number_signal_dspstate, {A_CANT}},
                    {"bang", number_signal_bang},
                    {"float", number_signal_float, {A_FLOAT}},
                    {"int", number_signal_int, {A_LONG}},
                    {"list", number_signal_list, {A_GIMME}},
                    {"ft1", number_signal_ft1, {A_FLOAT}}}};
    b.dsp = true;
    b.add_attributes = number_signal_attributes;
    return b;
}

} // namespace maxhost_tool
