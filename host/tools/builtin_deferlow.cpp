// "deferlow", Max's deferlow: every message it receives goes out unchanged from the back of the
// low-priority queue, so after the event that sent it and in the order it came, even when it
// came from the queue itself (which is what breaks a feedback loop).
#include "builtin_classes.h"
#include "outlet_message.h"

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
    if (plain_argument_count(ac, av) > 0)
        object_warn(&x->ob, "deferlow takes no arguments; ignored");
    warn_unsupported_attributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void deferlow_send(t_deferlow *x, t_symbol *s, short ac, t_atom *av) {
    send_message(&x->ob, x->outlet, s, ac, av);
}

void deferlow_anything(t_deferlow *x, t_symbol *s, long ac, t_atom *av) {
    if (ac > 32767) {
        object_error(&x->ob, "%s: %ld atoms, at most 32767 fit in one message; not sent",
                     s->s_name, ac);
        return;
    }
    defer_low(x, reinterpret_cast<method>(deferlow_send), s, static_cast<short>(ac), av);
}

} // namespace

void builtin_deferlow_register() {
    if (deferlow_class)
        return;
    t_class *c = class_new("deferlow", reinterpret_cast<method>(deferlow_new), nullptr,
                           sizeof(t_deferlow), nullptr, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(deferlow_anything), "anything", A_GIMME, 0);
    class_register(CLASS_BOX, c);
    deferlow_class = c;
}

} // namespace maxhost_tool
