// "delay" ("del"), Max's delay: a bang at the left inlet sends a bang after the delay time; a
// bang while one waits moves it, so only the last is sent. A number at the left inlet is the
// new delay time and starts it; "stop" drops the waiting bang. A number at the right inlet is
// the delay time of the next bang (a waiting bang keeps its time). The argument is the delay
// time in ms, 5 by default.
// Chosen here: a time below 0 is 0 (the bang goes out at the next scheduler pass). Not done:
// note values, which need a transport, and the attributes (delaytime, quantize, transport).
#include "builtins/builtin_classes.h"
#include "builtins/rejected_message.h"
#include "builtins/time_args.h"

namespace maxhost_tool {

namespace {

struct t_delay {
    t_object ob;
    long inlet;
    void *outlet;
    t_clock *clock;
    double time;
};

t_class *delay_class = nullptr;
t_class *del_class = nullptr;

void delaySetTime(t_delay *x, double ms) {
    x->time = ms > 0 ? ms : 0;
}

void delay_tick(t_delay *x) {
    outlet_bang(x->outlet);
}

void *delay_new(t_symbol *s, long ac, t_atom *av) {
    auto *x = static_cast<t_delay *>(object_alloc(s == gensym("del") ? del_class : delay_class));
    if (!x)
        return nullptr;
    x->clock = clock_new(x, vortamax::HostMethod(delay_tick));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    x->time = 5;
    double ms;
    if (plainArgumentCount(ac, av) > 0 && timeFromAtom(&x->ob, av[0], ms))
        delaySetTime(x, ms);
    warnUnsupportedAttributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, "bang");
    return x;
}

void delay_free(t_delay *x) {
    if (x->clock)
        freeobject(x->clock);
}

// A number at the left inlet is the new delay time and starts it; at the right inlet, the
// time of the next bang.
void delayNumber(t_delay *x, double value) {
    delaySetTime(x, value);
    if (proxy_getinlet(&x->ob) != 1)
        clock_fdelay(x->clock, x->time);
}

void delay_int(t_delay *x, t_atom_long n) {
    delayNumber(x, static_cast<double>(n));
}

void delay_float(t_delay *x, double f) {
    delayNumber(x, f);
}

// "bang" and "stop" are the left inlet's: the right one takes only the delay time.
void delay_bang(t_delay *x) {
    if (!refusedAtRightInlet(&x->ob, "bang"))
        clock_fdelay(x->clock, x->time);
}

void delay_stop(t_delay *x) {
    if (!refusedAtRightInlet(&x->ob, "stop"))
        clock_unset(x->clock);
}

} // namespace

BuiltinClass builtinDelay() {
    return {{{"delay", &delay_class}, {"del", &del_class}},
            sizeof(t_delay),
            delay_new,
            delay_free,
            {{"bang", delay_bang},
             {"int", delay_int, {A_LONG}},
             {"float", delay_float, {A_FLOAT}},
             {"stop", delay_stop},
             {"anything", reject_at_right_inlet, {A_GIMME}}}};
}

} // namespace maxhost_tool
