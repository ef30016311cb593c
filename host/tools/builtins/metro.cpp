// "metro", Max's metro: while on, a bang every interval, the first one when it starts. A bang
// or a non-zero number at the left inlet starts it (again from now when it runs), 0 or "stop"
// stops it; a number at the right inlet is the new interval, taken after the next bang. The
// argument is the interval in ms, 5 by default.
// Chosen here: an interval of 0 or less is 1 ms, as a metro with none would fire for ever at
// one logical time. Not done: note values (4n...), which need a transport, and the attributes
// (active, interval, autostart, defer, quantize); an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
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

void metro_set_interval(t_metro *x, double ms) {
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
    if (plain_argument_count(ac, av) > 0 && time_from_atom(&x->ob, av[0], ms))
        metro_set_interval(x, ms);
    warn_unsupported_attributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, "bang");
    return x;
}

void metro_free(t_metro *x) {
    if (x->clock)
        freeobject(x->clock);
}

void metro_anything(t_metro *x, t_symbol *s, long ac, t_atom *av) {
    double value;
    if (proxy_getinlet(&x->ob) == 1) {
        if (time_message(&x->ob, s, ac, av, value))
            metro_set_interval(x, value);
        return;
    }
    const bool number = number_message(s, ac, av, value);
    if (s == gensym("stop") || (number && value == 0)) {
        clock_unset(x->clock);
    } else if (s == gensym("bang") || number) {
        metro_tick(x);
    } else {
        object_error(&x->ob, "doesn't understand \"%s\"", s->s_name);
    }
}

} // namespace

BuiltinClass builtin_metro() {
    return {{{"metro", &metro_class}},
            sizeof(t_metro),
            metro_new,
            metro_free,
            {{"anything", metro_anything, {A_GIMME}}}};
}

} // namespace maxhost_tool
