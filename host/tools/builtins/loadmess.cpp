// "loadmess", Max's loadmess: sends its arguments as a message when the patch it is in has
// been opened (the host calls its "loadbang" method then), and again whenever it receives a
// bang; with no arguments it sends a bang. The arguments go out as a message box sends its
// content: a first symbol is the selector, one number an int or a float, several a list.
// Not done: the "defer" attribute (the message always goes at once) and "set".
#include <vector>

#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

struct t_loadmess {
    t_object ob;
    void *outlet;
    std::vector<t_atom> *message;
};

t_class *loadmess_class = nullptr;

void *loadmess_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_loadmess *>(object_alloc(loadmess_class));
    if (!x)
        return nullptr;
    x->message = new_atom_list(plain_argument_count(ac, av), av);
    if (!x->message) {
        object_free(x);
        return nullptr;
    }
    warn_unsupported_attributes(&x->ob, ac, av);
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void loadmess_free(t_loadmess *x) { delete x->message; }

void loadmess_fire(t_loadmess *x) {
    if (x->message->empty()) {
        outlet_bang(x->outlet);
        return;
    }
    const std::vector<t_atom> message = *x->message;
    send_atoms(&x->ob, x->outlet, static_cast<long>(message.size()), message.data());
}

void loadmess_bang(t_loadmess *x) { loadmess_fire(x); }

} // namespace

void builtin_loadmess_register() {
    if (loadmess_class)
        return;
    t_class *c = class_new("loadmess", reinterpret_cast<method>(loadmess_new),
                           reinterpret_cast<method>(loadmess_free), sizeof(t_loadmess), nullptr,
                           A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(loadmess_fire), "loadbang", A_CANT, 0);
    class_addmethod(c, reinterpret_cast<method>(loadmess_bang), "bang", 0);
    class_register(CLASS_BOX, c);
    loadmess_class = c;
}

} // namespace maxhost_tool
