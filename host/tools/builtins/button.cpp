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

void button_click(t_button *x) { outlet_bang(x->outlet); }
void button_anything(t_button *x, t_symbol *, long, t_atom *) { outlet_bang(x->outlet); }

} // namespace

void builtin_button_register() {
    if (button_class)
        return;
    t_class *c = class_new("button", reinterpret_cast<method>(button_new), nullptr,
                           sizeof(t_button), nullptr, A_GIMME, 0);
    class_addmethod(c, reinterpret_cast<method>(button_click), click_selector()->s_name, A_CANT,
                    0);
    class_addmethod(c, reinterpret_cast<method>(button_anything), "anything", A_GIMME, 0);
    class_register(CLASS_BOX, c);
    button_class = c;
}

} // namespace maxhost_tool
