// "receive" ("r"), Max's receive: sends out of its outlet every message that a "send" box of
// its name, or the "; NAME ..." part of a message box, sends. "set NAME" makes it receive
// another name.
// A receive with no name is made, says so with an error, and receives nothing until "set".
#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"
#include "session/named_receivers.h"

namespace maxhost_tool {

namespace {

struct t_receive {
    t_object ob;
    void *outlet;
    t_symbol *name;
};

t_class *receive_class = nullptr;
t_class *r_class_alias = nullptr;

void deliver(void *ctx, t_symbol *s, long ac, t_atom *av) {
    auto *x = static_cast<t_receive *>(ctx);
    sendMessage(&x->ob, x->outlet, s, ac, av);
}

void listen(t_receive *x, t_symbol *name) {
    if (x->name)
        receiverRemove(x->name, x);
    x->name = nullptr;
    if (!receiver_add(name, x, deliver)) {
        object_error(&x->ob, "no memory to receive %s", name->s_name);
        return;
    }
    x->name = name;
}

void *receive_new(t_symbol *s, long ac, t_atom *av) {
    auto *x =
        static_cast<t_receive *>(object_alloc(s == gensym("r") ? r_class_alias : receive_class));
    if (!x)
        return nullptr;
    x->outlet = outlet_new(x, nullptr);
    if (plainArgumentCount(ac, av) > 0 && av[0].a_type == A_SYM)
        listen(x, av[0].a_w.w_sym);
    else
        object_error(&x->ob, "%s needs a name to receive", s->s_name);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void receive_free(t_receive *x) {
    if (x->name)
        receiverRemove(x->name, x);
}

void receive_set(t_receive *x, t_symbol *name) {
    if (name && name != selectors().empty)
        listen(x, name);
}

} // namespace

BuiltinClass builtinReceive() {
    return {{{"receive", &receive_class}, {"r", &r_class_alias}},
            sizeof(t_receive),
            receive_new,
            receive_free,
            {{"set", receive_set, {A_SYM}}}};
}

} // namespace maxhost_tool
