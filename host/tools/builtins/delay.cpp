// "delay" ("del"), Max's delay: a bang at the left inlet sends a bang after the delay time; a
// bang while one waits moves it, so only the last is sent. A number at the left inlet is the
// new delay time and starts it; "stop" drops the waiting bang. A number at the right inlet is
// the delay time of the next bang (a waiting bang keeps its time). The argument is the delay
// time in ms, 5 by default.
// Chosen here: a time below 0 is 0 (the bang goes out at the next scheduler pass). Not done:
// note values, which need a transport, and the attributes (delaytime, quantize, transport).
#include "builtins/builtin_classes.h"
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

void delay_set_time(t_delay *x, double ms) {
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
    if (plain_argument_count(ac, av) > 0 && time_from_atom(&x->ob, av[0], ms))
        delay_set_time(x, ms);
    warn_unsupported_attributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, "bang");
    return x;
}

void delay_free(t_delay *x) {
    if (x->clock)
        freeobject(x->clock);
}

void delay_anything(t_delay *x, t_symbol *s, long ac, t_atom *av) {
    double value;
    if (proxy_getinlet(&x->ob) == 1) {
        if (time_message(&x->ob, s, ac, av, value))
            delay_set_time(x, value);
        return;
    }
    const bool number = number_message(s, ac, av, value);
    if (s == gensym("stop")) {
        clock_unset(x->clock);
        return;
    }
    if (number)
        delay_set_time(x, value);
    else if (s != gensym("bang")) {
        object_error(&x->ob, "doesn't understand \"%s\"", s->s_name);
        return;
    }
    clock_fdelay(x->clock, x->time);
}

} // namespace

BuiltinClass builtin_delay() {
    return {{{"delay", &delay_class}, {"del", &del_class}},
            sizeof(t_delay),
            delay_new,
            delay_free,
            {{"anything", delay_anything, {A_GIMME}}}};
}

} // namespace maxhost_tool
