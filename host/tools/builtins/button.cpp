// "button", Max's button: any message it receives, and a click, sends a bang.
// Not done: the look (colours, blink time) and "set", which in Max only flashes the button.
#include "builtins/builtin_classes.h"

namespace maxhost_tool {

namespace {

struct t_button {
    t_object ob;
    void *outlet;
};

t_class *button_class = nullptr;

void *button_new(t_symbol *, long, t_atom *) {
    auto *x = static_cast<t_button *>(object_alloc(button_class));
    if (!x)
        return nullptr;
    x->outlet = outlet_new(x, "bang");
    return x;
}

void buttonClick(t_button *x) {
    outlet_bang(x->outlet);
}
void buttonAnything(t_button *x, t_symbol *, long, t_atom *) {
    outlet_bang(x->outlet);
}

} // namespace

BuiltinClass builtinButton() {
    return {{{"button", &button_class}},
            sizeof(t_button),
            button_new,
            nullptr,
            openMethods(buttonAnything, {{kClickSelector, buttonClick, {A_CANT}}})};
}

} // namespace maxhost_tool
