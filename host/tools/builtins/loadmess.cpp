// "loadmess", Max's loadmess: sends its arguments as a message when the patch it is in has
// been opened (the host calls its "loadbang" method then), and again whenever it receives a
// bang; with no arguments it sends a bang. The arguments go out as a message box sends its
// content: a first symbol is the selector, one number an int or a float, several a list.
// Not done: the "defer" attribute (the message always goes at once) and "set".
#include <vector>

#include "builtins/atom_list_box.h"
#include "builtins/builtin_classes.h"
#include "builtins/outlet_message.h"

namespace maxhost_tool {

namespace {

t_class *loadmess_class = nullptr;

void *loadmess_new(t_symbol *, long ac, t_atom *av) {
    return atomListBoxNew(loadmess_class, ac, av);
}

void loadmess_fire(t_atom_list_box *x) {
    if (x->atoms->empty()) {
        outlet_bang(x->outlet);
        return;
    }
    const std::vector<t_atom> message = *x->atoms;
    sendAtoms(&x->ob, x->outlet, static_cast<long>(message.size()), message.data());
}

void loadmess_bang(t_atom_list_box *x) {
    loadmess_fire(x);
}

} // namespace

BuiltinClass builtinLoadmess() {
    return {{{"loadmess", &loadmess_class}},
            sizeof(t_atom_list_box),
            loadmess_new,
            atom_list_box_free,
            {{"loadbang", loadmess_fire, {A_CANT}}, {"bang", loadmess_bang}}};
}

} // namespace maxhost_tool
