// "timer", Max's timer: a bang at the left inlet starts it again from now; a bang at the right
// inlet sends the logical time since then, a float in ms.
// Chosen here: before its first start it counts from when it was made. Not done: the
// attributes (format in ticks, transport).
#include "builtins/builtin_classes.h"

namespace maxhost_tool {

namespace {

struct t_timer {
    t_object ob;
    long inlet;
    void *outlet;
    double start;
};

t_class *timer_class = nullptr;

void *timer_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_timer *>(object_alloc(timer_class));
    if (!x)
        return nullptr;
    clock_getftime(&x->start);
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob, "timer takes no arguments; ignored");
    warnUnsupportedAttributes(&x->ob, ac, av);
    proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, "float");
    return x;
}

// Both inlets take only "bang": any other message gets the host's own refusal, the line this
// class would post.
void timer_bang(t_timer *x) {
    double now;
    clock_getftime(&now);
    if (proxy_getinlet(&x->ob) == 0)
        x->start = now;
    else
        outlet_float(x->outlet, now - x->start);
}

} // namespace

BuiltinClass builtinTimer() {
    return {{{"timer", &timer_class}}, sizeof(t_timer), timer_new, nullptr, {{"bang", timer_bang}}};
}

} // namespace maxhost_tool
