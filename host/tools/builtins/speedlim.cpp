// "speedlim" and "qlim", Max's speed limiters: a message at the left inlet goes on when the
// minimum time has passed since the last that went; otherwise it is held, a newer one taking
// its place, and the one held goes when the time is up. A number at the right inlet is the
// minimum time; the argument is the minimum time in ms, 0 by default. speedlim sends from
// where the message came or from its clock; qlim sends from the back of the low-priority queue.
// Not done: note values, and the attributes (defer, quantize, threshold, usurp: held messages
// are always replaced, as with usurp on).
#include <new>
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/time_args.h"
#include "builtins/outlet_message.h"
#include "vortadsp/ShortCount.h"

namespace maxhost_tool {

namespace {

struct t_speedlim {
    t_object ob;
    long inlet;
    void *outlet;
    t_clock *clock;
    double interval;
    double last;   // when the last message went
    bool sent_any; // false until the first
    bool holding;
    bool from_queue; // qlim
    t_symbol *held_selector;
    std::vector<t_atom> *held;
};

t_class *speedlim_class = nullptr;
t_class *qlim_class = nullptr;

void speedlim_send_now(t_speedlim *x, t_symbol *s, short ac, t_atom *av) {
    sendMessage(&x->ob, x->outlet, s, ac, av);
}

void speedlimEmit(t_speedlim *x, t_symbol *s, long ac, t_atom *av) {
    short n = 0;
    if (!vortadsp::FitsShortCount(ac, n)) {
        reportTooLong(&x->ob, s, ac);
        return;
    }
    clock_getftime(&x->last);
    x->sent_any = true;
    if (x->from_queue)
        defer_low(x, vortamax::HostMethod(speedlim_send_now), s, n, av);
    else
        speedlim_send_now(x, s, n, av);
}

void speedlim_tick(t_speedlim *x) {
    if (!x->holding)
        return;
    x->holding = false;
    // The held message is moved out first: what it leads to may hold a new one.
    std::vector<t_atom> atoms;
    atoms.swap(*x->held);
    speedlimEmit(x, x->held_selector, static_cast<long>(atoms.size()), atoms.data());
}

void *speedlim_new(t_symbol *s, long ac, t_atom *av) {
    const bool qlim = s == gensym("qlim");
    auto *x = static_cast<t_speedlim *>(object_alloc(qlim ? qlim_class : speedlim_class));
    if (!x)
        return nullptr;
    x->from_queue = qlim;
    x->held = new (std::nothrow) std::vector<t_atom>();
    x->clock = clock_new(x, vortamax::HostMethod(speedlim_tick));
    if (!x->held || !x->clock) {
        object_free(x);
        return nullptr;
    }
    double ms;
    if (plainArgumentCount(ac, av) > 0 && timeFromAtom(&x->ob, av[0], ms))
        x->interval = ms > 0 ? ms : 0;
    warnUnsupportedAttributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void speedlim_free(t_speedlim *x) {
    if (x->clock)
        freeobject(x->clock);
    delete x->held;
}

void speedlimAnything(t_speedlim *x, t_symbol *s, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) == 1) {
        double value;
        if (timeMessage(&x->ob, s, ac, av, value))
            x->interval = value > 0 ? value : 0;
        return;
    }
    if (ac > 32767) {
        object_error(&x->ob, "%s: %ld atoms, at most 32767 fit in one message; not sent", s->s_name,
                     ac);
        return;
    }
    double now;
    clock_getftime(&now);
    if (!x->holding && (!x->sent_any || now - x->last >= x->interval)) {
        speedlimEmit(x, s, ac, av);
        return;
    }
    try {
        x->held->assign(av, av + ac);
    } catch (const std::bad_alloc &) {
        object_error(&x->ob, "out of memory: %s dropped", s->s_name);
        return;
    }
    x->held_selector = s;
    if (!x->holding)
        clock_fset(x->clock, x->last + x->interval);
    x->holding = true;
}

} // namespace

BuiltinClass builtinSpeedlim() {
    return {{{"speedlim", &speedlim_class}, {"qlim", &qlim_class}},
            sizeof(t_speedlim),
            speedlim_new,
            speedlim_free,
            openMethods(speedlimAnything)};
}

} // namespace maxhost_tool
