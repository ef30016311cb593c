// "deferlow", Max's deferlow: every message it receives goes out unchanged from the back of the
// low-priority queue, so after the event that sent it and in the order it came, even when it
// came from the queue itself (which is what breaks a feedback loop).
#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "vortadsp/ShortCount.h"

namespace maxhost_tool {

namespace {

struct t_deferlow {
    t_object ob;
    void *outlet;
};

t_class *deferlow_class = nullptr;

void *deferlow_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_deferlow *>(object_alloc(deferlow_class));
    if (!x)
        return nullptr;
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob, "deferlow takes no arguments; ignored");
    warnUnsupportedAttributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void deferlow_send(t_deferlow *x, t_symbol *s, short ac, t_atom *av) {
    sendMessage(&x->ob, x->outlet, s, ac, av);
}

void deferlowAnything(t_deferlow *x, t_symbol *s, long ac, t_atom *av) {
    short n = 0;
    if (!vortadsp::FitsShortCount(ac, n)) {
        object_error(&x->ob, "%s: %ld atoms, at most 32767 fit in one message; not sent", s->s_name,
                     ac);
        return;
    }
    defer_low(x, vortamax::HostMethod(deferlow_send), s, n, av);
}

} // namespace

BuiltinClass builtinDeferlow() {
    return {{{"deferlow", &deferlow_class}},
            sizeof(t_deferlow),
            deferlow_new,
            nullptr,
            openMethods(deferlowAnything)};
}

} // namespace maxhost_tool
