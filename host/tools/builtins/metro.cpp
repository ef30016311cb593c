// "metro", Max's metro: while on, a bang every interval, the first one when it starts. A bang
// or a non-zero number at the left inlet starts it (again from now when it runs), 0 or "stop"
// stops it; a number at the right inlet is the new interval, taken after the next bang. The
// argument is the interval in ms, 5 by default.
// Chosen here: an interval of 0 or less is 1 ms, as a metro with none would fire for ever at
// one logical time. Not done: note values (4n...), which need a transport, and the attributes
// (active, interval, autostart, defer, quantize); an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/rejected_message.h"
#include "builtins/time_args.h"

namespace maxhost_tool {

namespace {

struct t_metro {
    t_object ob;
    long inlet;
    void *outlet;
    t_clock *clock;
    double interval;
};

t_class *metro_class = nullptr;

void metroSetInterval(t_metro *x, double ms) {
    x->interval = ms > 0 ? ms : 1;
}

// The clock is set before the bang goes out, so a "stop" that the bang leads to holds.
void metro_tick(t_metro *x) {
    clock_fdelay(x->clock, x->interval);
    outlet_bang(x->outlet);
}

void *metro_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_metro *>(object_alloc(metro_class));
    if (!x)
        return nullptr;
    x->clock = clock_new(x, vortamax::HostMethod(metro_tick));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    x->interval = 5;
    double ms;
    if (plainArgumentCount(ac, av) > 0 && timeFromAtom(&x->ob, av[0], ms))
        metroSetInterval(x, ms);
    warnUnsupportedAttributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, "bang");
    return x;
}

void metro_free(t_metro *x) {
    if (x->clock)
        freeobject(x->clock);
}

// A number at the left inlet starts it, 0 stops it; at the right inlet it is the interval.
void metroNumber(t_metro *x, double value) {
    if (proxy_getinlet(&x->ob) == 1)
        metroSetInterval(x, value);
    else if (value == 0)
        clock_unset(x->clock);
    else
        metro_tick(x);
}

void metro_int(t_metro *x, t_atom_long n) {
    metroNumber(x, static_cast<double>(n));
}

void metro_float(t_metro *x, double f) {
    metroNumber(x, f);
}

// "bang" and "stop" are the left inlet's: the right one takes only the interval.
void metro_bang(t_metro *x) {
    if (!refusedAtRightInlet(&x->ob, "bang"))
        metro_tick(x);
}

void metro_stop(t_metro *x) {
    if (!refusedAtRightInlet(&x->ob, "stop"))
        clock_unset(x->clock);
}

} // namespace

BuiltinClass builtinMetro() {
    return {{{"metro", &metro_class}},
            sizeof(t_metro),
            metro_new,
            metro_free,
            {{"bang", metro_bang},
             {"int", metro_int, {A_LONG}},
             {"float", metro_float, {A_FLOAT}},
             {"stop", metro_stop},
             {"anything", reject_at_right_inlet, {A_GIMME}}}};
}

} // namespace maxhost_tool
