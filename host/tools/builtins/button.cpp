// "button", Max's button: any message it receives, and a click, sends a bang. The mouse: a
// press anywhere on the box bangs, as in Max; dragging and releasing send nothing more.
// Not done: the look (colours, blink time) and "set", which in Max only flashes the button.
#include "builtins/builtin_classes.h"
#include "jpatcher_api.h" // t_pt, the point of a mouse event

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
void buttonMousedown(t_button *x, t_object *, t_pt, long) {
    outlet_bang(x->outlet);
}
// The rest of a click: the bang left on the press.
void buttonMousestill(t_button *, t_object *, t_pt, long) {}
void buttonAnything(t_button *x, t_symbol *, long, t_atom *) {
    outlet_bang(x->outlet);
}

} // namespace

BuiltinClass builtinButton() {
    return {{{"button", &button_class}},
            sizeof(t_button),
            button_new,
            nullptr,
            openMethods(buttonAnything, {{kClickSelector, buttonClick, {A_CANT}},
                                         {"mousedown", buttonMousedown, {A_CANT}},
                                         {"mousedrag", buttonMousestill, {A_CANT}},
                                         {"mouseup", buttonMousestill, {A_CANT}}})};
}

} // namespace maxhost_tool
