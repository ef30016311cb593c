// "swatch", Max's colour picker, headless: a colour is three ints 0-255 (red green blue) or
// three or four floats 0-1 (red green blue alpha). A list at the left inlet sets the colour and
// sends it, "set" sets it silently, "bang" sends it: right to left, the floats out of the
// right outlet ("list R G B A", 0-1) and the ints out of the left one ("list R G B", 0-255).
// The colour takes part in the preset object and the pattr system (as the three ints).
// Left out: the picture, the mouse, and the middle and right inlets (saturation and
// lightness), which take a number with a warning once.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_swatch {
    t_object ob;
    long inlet;
    void *out_ints, *out_floats;
    double rgba[4];
    bool warned_inlets;
};

t_class *swatch_class = nullptr;

void *swatch_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_swatch *>(object_alloc(swatch_class));
    if (!x)
        return nullptr;
    x->rgba[0] = x->rgba[1] = x->rgba[2] = 0;
    x->rgba[3] = 1;
    x->warned_inlets = false;
    proxy_new(x, 2, &x->inlet);
    proxy_new(x, 1, &x->inlet);
    x->out_floats = outlet_new(x, nullptr);
    x->out_ints = outlet_new(x, nullptr);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

double unit(double v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

bool take(t_swatch *x, long ac, const t_atom *av) {
    if (ac < 3) {
        object_error(&x->ob, "a colour is three or four numbers");
        return false;
    }
    const bool ints = av[0].a_type == A_LONG && av[1].a_type == A_LONG && av[2].a_type == A_LONG;
    for (int i = 0; i < 3; ++i)
        x->rgba[i] = unit(ints ? numberOf(av[i]) / 255.0 : numberOf(av[i]));
    if (ac > 3)
        x->rgba[3] = unit(numberOf(av[3]));
    return true;
}

void swatchOutput(t_swatch *x) {
    t_atom f[4], i[3];
    for (int k = 0; k < 4; ++k)
        atom_setfloat(&f[k], x->rgba[k]);
    for (int k = 0; k < 3; ++k)
        atom_setlong(&i[k], static_cast<t_atom_long>(std::lround(x->rgba[k] * 255.0)));
    outlet_list(x->out_floats, nullptr, 4, f);
    outlet_list(x->out_ints, nullptr, 3, i);
}

bool fromLeft(t_swatch *x) {
    if (proxy_getinlet(&x->ob) == 0)
        return true;
    if (!x->warned_inlets)
        object_warn(&x->ob, "saturation and lightness inlets are not done here; ignored");
    x->warned_inlets = true;
    return false;
}

void swatch_list(t_swatch *x, t_symbol *, long ac, t_atom *av) {
    if (fromLeft(x) && take(x, ac, av))
        swatchOutput(x);
}
void swatch_int(t_swatch *x, t_atom_long) {
    fromLeft(x);
}
void swatch_float(t_swatch *x, double) {
    fromLeft(x);
}
void swatch_bang(t_swatch *x) {
    if (fromLeft(x))
        swatchOutput(x);
}
void swatch_set(t_swatch *x, t_symbol *, long ac, t_atom *av) {
    take(x, ac, av);
}

void intsOf(const t_swatch *x, t_atom *out) {
    for (int k = 0; k < 3; ++k)
        atom_setlong(&out[k], static_cast<t_atom_long>(std::lround(x->rgba[k] * 255.0)));
}
void swatch_preset(t_swatch *x) {
    t_atom a[3];
    intsOf(x, a);
    presetLine(&x->ob, builtinSymbols().list, 3, a);
}
t_max_err swatch_getvalueof(t_swatch *x, long *ac, t_atom **av) {
    t_atom a[3];
    intsOf(x, a);
    return maxhost_hand_out_atoms(a, 3, ac, av);
}
t_max_err swatch_setvalueof(t_swatch *x, long ac, t_atom *av) {
    if (av && take(x, ac, av))
        swatchOutput(x);
    return MAX_ERR_NONE;
}

} // namespace

BuiltinClass builtinSwatch() {
    return {{{"swatch", &swatch_class}},
            sizeof(t_swatch),
            swatch_new,
            nullptr,
            {{"list", swatch_list, {A_GIMME}},
             {"int", swatch_int, {A_LONG}},
             {"float", swatch_float, {A_FLOAT}},
             {"bang", swatch_bang},
             {"set", swatch_set, {A_GIMME}},
             {"preset", swatch_preset},
             {"getvalueof", swatch_getvalueof, {A_CANT}},
             {"setvalueof", swatch_setvalueof, {A_CANT}}}};
}

} // namespace maxhost_tool
