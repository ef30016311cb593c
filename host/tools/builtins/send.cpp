// "send" ("s"), Max's send: every message it receives goes to the "receive" boxes of its
// name (its argument), in the order they were made, with no patch cord. A message to a name
// that nothing receives goes nowhere, as in Max.
// Not done: changing the name once made. A send with no name is made, says so with an error,
// and drops what it receives.
#include "builtins/builtin_classes.h"
#include "session/named_receivers.h"

namespace maxhost_tool {

namespace {

struct t_send {
    t_object ob;
    t_symbol *name;
};

t_class *send_class = nullptr;
t_class *s_class_alias = nullptr;

void *send_new(t_symbol *s, long ac, t_atom *av) {
    auto *x = static_cast<t_send *>(object_alloc(s == gensym("s") ? s_class_alias : send_class));
    if (!x)
        return nullptr;
    if (plainArgumentCount(ac, av) > 0 && av[0].a_type == A_SYM)
        x->name = av[0].a_w.w_sym;
    else
        object_error(&x->ob, "%s needs the name of a receiver", s->s_name);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void sendAnything(t_send *x, t_symbol *s, long ac, t_atom *av) {
    if (x->name)
        receiversDeliver(x->name, s, ac, av);
}

} // namespace

BuiltinClass builtinSend() {
    return {{{"send", &send_class}, {"s", &s_class_alias}},
            sizeof(t_send),
            send_new,
            nullptr,
            openMethods(sendAnything)};
}

} // namespace maxhost_tool
