// "slider", Max's slider, headless: a number is clipped to its range and sent; "bang" sends the
// value, "set N" stores it silently, "setminmax LO HI" makes the range LO to HI and turns float
// output on. The range runs from "min" over "size" steps of "mult" (0 to 127 by default); with
// "floatoutput" 0 numbers are truncated to ints. The value takes part in the preset object and
// the pattr system.
// Chosen here, Max's pages leaving it open: a number in is taken as a value of the output range
// (min included), so 60 into a default slider sends 60.
// The mouse: a press and each drag set the value where the point lies along the slider's
// length (bottom to top when it is upright, left to right when it lies), clipped to the ends,
// and send it; "orientation" 0 (automatic: upright unless wider than tall), 1 horizontal,
// 2 vertical. Left out: the look, "relative" dragging.
#include <cstddef>

#include "jpatcher_api.h"

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_slider {
    t_object ob;
    void *outlet;
    double value;
    double size, min, mult;
    t_atom_long floatoutput;
    t_atom_long orientation; // 0 automatic, 1 horizontal, 2 vertical
};

t_class *slider_class = nullptr;

void *slider_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_slider *>(object_alloc(slider_class));
    if (!x)
        return nullptr;
    x->value = 0;
    x->size = 128;
    x->min = 0;
    x->mult = 1;
    x->floatoutput = 0;
    x->orientation = 0;
    x->outlet = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    return x;
}

double kept(const t_slider *x, double v) {
    if (!x->floatoutput)
        v = static_cast<double>(truncateLong(v));
    const double top = x->min + (x->floatoutput ? x->size : x->size - 1) * x->mult;
    const double lo = top < x->min ? top : x->min, hi = top < x->min ? x->min : top;
    return v < lo ? lo : v > hi ? hi : v;
}

void sliderOutput(t_slider *x) {
    if (x->floatoutput)
        outlet_float(x->outlet, x->value);
    else
        outlet_int(x->outlet, truncateLong(x->value));
}

void sliderNumber(t_slider *x, double v) {
    x->value = kept(x, v);
    sliderOutput(x);
}
void slider_int(t_slider *x, t_atom_long n) {
    sliderNumber(x, static_cast<double>(n));
}
void slider_float(t_slider *x, double f) {
    sliderNumber(x, f);
}
void slider_bang(t_slider *x) {
    sliderOutput(x);
}
void slider_set(t_slider *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0)
        x->value = kept(x, numberOf(av[0]));
}
void slider_setminmax(t_slider *x, t_symbol *, long ac, t_atom *av) {
    if (ac < 2) {
        object_error(&x->ob, "setminmax: LO HI expected");
        return;
    }
    x->min = numberOf(av[0]);
    x->mult = 1;
    x->size = numberOf(av[1]) - x->min;
    x->floatoutput = 1;
    x->value = kept(x, x->value);
}

// The value at a point of the box: its place along the length, from 0 at the bottom (or left)
// to 1 at the top (or right), over the output range. A box with no rectangle (made by a
// script) has Max's default size, 20 by 140.
double valueAt(const t_slider *x, t_pt pt) {
    t_rect r = {0, 0, 20, 140};
    jbox_get_rect_for_view(const_cast<t_object *>(&x->ob), nullptr, &r);
    const bool lying = x->orientation == 1 || (x->orientation == 0 && r.width > r.height);
    const double length = lying ? r.width : r.height;
    double along = length > 0 ? (lying ? pt.x : length - pt.y) / length : 0;
    along = along < 0 ? 0 : along > 1 ? 1 : along;
    // Ints take the nearest of the size steps, so the top of the box reaches the top value.
    const double steps = x->floatoutput ? x->size : x->size - 1;
    const double step =
        x->floatoutput ? along * steps : static_cast<double>(truncateLong(along * steps + 0.5));
    return x->min + step * x->mult;
}
void slider_mousedown(t_slider *x, t_object *, t_pt pt, long) {
    sliderNumber(x, valueAt(x, pt));
}
void slider_mouseup(t_slider *, t_object *, t_pt, long) {}

t_atom valueAtom(const t_slider *x) {
    t_atom a;
    if (x->floatoutput)
        atom_setfloat(&a, x->value);
    else
        atom_setlong(&a, truncateLong(x->value));
    return a;
}
void slider_preset(t_slider *x) {
    const t_atom a = valueAtom(x);
    presetLine(&x->ob, x->floatoutput ? builtinSymbols().float_ : builtinSymbols().int_, 1, &a);
}
t_max_err slider_getvalueof(t_slider *x, long *ac, t_atom **av) {
    const t_atom a = valueAtom(x);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}
t_max_err slider_setvalueof(t_slider *x, long ac, t_atom *av) {
    if (ac > 0 && av)
        sliderNumber(x, numberOf(av[0]));
    return MAX_ERR_NONE;
}

void slider_attributes(t_class *c) {
    t_symbol *f64 = gensym("float64"), *along = gensym("long");
    class_addattr(c, attr_offset_new("size", f64, 0, nullptr, nullptr, offsetof(t_slider, size)));
    class_addattr(c, attr_offset_new("min", f64, 0, nullptr, nullptr, offsetof(t_slider, min)));
    class_addattr(c, attr_offset_new("mult", f64, 0, nullptr, nullptr, offsetof(t_slider, mult)));
    class_addattr(c, attr_offset_new("floatoutput", along, 0, nullptr, nullptr,
                                     offsetof(t_slider, floatoutput)));
    class_addattr(c, attr_offset_new("orientation", along, 0, nullptr, nullptr,
                                     offsetof(t_slider, orientation)));
}

} // namespace

BuiltinClass builtinSlider() {
    BuiltinClass b{{{"slider", &slider_class}},
                   sizeof(t_slider),
                   slider_new,
                   nullptr,
                   {{"int", slider_int, {A_LONG}},
                    {"float", slider_float, {A_FLOAT}},
                    {"bang", slider_bang},
                    {"set", slider_set, {A_GIMME}},
                    {"setminmax", slider_setminmax, {A_GIMME}},
                    {"mousedown", slider_mousedown, {A_CANT}},
                    {"mousedrag", slider_mousedown, {A_CANT}},
                    {"mouseup", slider_mouseup, {A_CANT}},
                    {"preset", slider_preset},
                    {"getvalueof", slider_getvalueof, {A_CANT}},
                    {"setvalueof", slider_setvalueof, {A_CANT}}}};
    b.add_attributes = slider_attributes;
    return b;
}

} // namespace maxhost_tool
