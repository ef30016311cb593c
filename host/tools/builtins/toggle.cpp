// "toggle", Max's toggle: "bang" (and a click) switches it, sending 1 when it turns on and 0
// when it turns off; a number is truncated and sent as it is, a non-zero one turning it on
// (5 in, 5 out) and 0 turning it off; "set N" changes the state without output. After a
// number turned it on, a bang turns it off, and the next bang sends 1. Its value takes part
// in the preset object and the pattr system, as a number box's does. The mouse: a press
// anywhere on the box switches it as a bang does; dragging and releasing do nothing more, as in
// Max, where the toggle acts on the press. Left out: the look (colours, thickness).
#include "builtins/builtin_classes.h"
#include "jpatcher_api.h" // t_pt, the point of a mouse event
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_toggle {
    t_object ob;
    void *outlet;
    t_atom_long value; // 0 off; the number that turned it on
};

t_class *toggle_class = nullptr;

void *toggle_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_toggle *>(object_alloc(toggle_class));
    if (!x)
        return nullptr;
    x->value = 0;
    x->outlet = outlet_new(x, nullptr);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void toggle_int(t_toggle *x, t_atom_long n) {
    x->value = n;
    outlet_int(x->outlet, n);
}
void toggle_float(t_toggle *x, double f) {
    toggle_int(x, static_cast<t_atom_long>(f));
}
void toggle_bang(t_toggle *x) {
    toggle_int(x, x->value ? 0 : 1);
}
void toggle_click(t_toggle *x) {
    toggle_bang(x);
}
void toggle_mousedown(t_toggle *x, t_object *, t_pt, long) {
    toggle_bang(x);
}
// The rest of a click: the state changed on the press.
void toggle_mousestill(t_toggle *, t_object *, t_pt, long) {}
void toggle_set(t_toggle *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0)
        x->value = longOf(av[0]);
}

void toggle_preset(t_toggle *x) {
    t_atom a;
    atom_setlong(&a, x->value);
    presetLine(&x->ob, builtinSymbols().int_, 1, &a);
}

t_max_err toggle_getvalueof(t_toggle *x, long *ac, t_atom **av) {
    t_atom a;
    atom_setlong(&a, x->value);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}

t_max_err toggle_setvalueof(t_toggle *x, long ac, t_atom *av) {
    if (ac > 0 && av)
        toggle_int(x, longOf(av[0]));
    return MAX_ERR_NONE;
}

} // namespace

BuiltinClass builtinToggle() {
    return {{{"toggle", &toggle_class}},
            sizeof(t_toggle),
            toggle_new,
            nullptr,
            {{"int", toggle_int, {A_LONG}},
             {"float", toggle_float, {A_FLOAT}},
             {"bang", toggle_bang},
             {kClickSelector, toggle_click, {A_CANT}},
             {"mousedown", toggle_mousedown, {A_CANT}},
             {"mousedrag", toggle_mousestill, {A_CANT}},
             {"mouseup", toggle_mousestill, {A_CANT}},
             {"set", toggle_set, {A_GIMME}},
             {"preset", toggle_preset},
             {"getvalueof", toggle_getvalueof, {A_CANT}},
             {"setvalueof", toggle_setvalueof, {A_CANT}}}};
}

} // namespace maxhost_tool
