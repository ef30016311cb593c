// "number" and "flonum", Max's number boxes. An int (number) or a float (flonum) is clipped
// to the "minimum"/"maximum" attributes when they are set, stored and sent out of the left
// outlet; the other kind of number is converted first (a float truncated toward zero, an int
// widened). "bang" sends the value, "set N" stores it without output, a list uses its first
// number; "min N"/"max N" set the limits as in older Max, and with no number remove them.
// The value takes part in the preset object ("preset" stores "int N" or "float F") and in the
// pattr system ("getvalueof"/"setvalueof", which sends the value as Max's boxes do).
// The right outlet bangs when the Tab key is typed in the box (see the keys below). "format"
// and "numdecimalplaces" change only what the box shows (a
// drawing shows the value in them, text/number_display.h), never what it sends.
// The mouse: dragging up raises the value and down lowers it, one step per pixel from where
// the press was, clipped to the limits, and each new value is sent. A number's step is 1; a
// flonum's is 1 when the press was left of the shown decimal point and 0.01 right of it, as
// in Max (the point found in Arial 12, the box's default font, after the triangle). With
// "cantchange" 1 the mouse changes nothing. Keys type a number: digits, "-" and (a flonum's)
// "." gather, backspace takes one back, esc drops them, return or enter takes the number as a
// number in would (clipped, stored, sent); tab does what return does, then bangs the right
// outlet (chosen here: Max says only that tab bangs it); a press starts the typing afresh.
// With "cantchange" 1 keys change nothing either. Left out: "mousefilter", "outputonclick",
// the faster steps Max takes on fast drags, the typed text in pictures.
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "draw/patch_svg_text.h"
#include "jpatcher_api.h"
#include "max_keydefs.h"
#include "text/number_display.h"

#include "builtins/builtin_classes.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

struct t_number {
    t_object ob;
    void *outlet;
    void *tab_outlet;
    bool is_float;
    double value; // a flonum's value; a number's is whole
    bool has_min, has_max;
    double minimum, maximum;
    t_atom_long format, numdecimalplaces, cantchange;
    double press_y, press_value, drag_step; // where the press was, the value then, the step
    char typed[64];                         // the keys typed since the press, ended by 0
};

t_class *number_class = nullptr;
t_class *flonum_class = nullptr;

double kept(const t_number *x, double v) {
    if (!x->is_float)
        v = static_cast<double>(static_cast<t_atom_long>(v));
    if (x->has_max && v > x->maximum)
        v = x->maximum;
    if (x->has_min && v < x->minimum)
        v = x->minimum;
    return v;
}

t_atom valueAtom(const t_number *x) {
    t_atom a;
    if (x->is_float)
        atom_setfloat(&a, x->value);
    else
        atom_setlong(&a, static_cast<t_atom_long>(x->value));
    return a;
}

void numberOutput(t_number *x) {
    if (x->is_float)
        outlet_float(x->outlet, x->value);
    else
        outlet_int(x->outlet, static_cast<t_atom_long>(x->value));
}

void number_take(t_number *x, const t_atom &a) {
    x->value = kept(x, numberOf(a));
    numberOutput(x);
}

void *number_new(t_symbol *s, long ac, t_atom *av) {
    const bool is_float = s == gensym("flonum");
    auto *x = static_cast<t_number *>(object_alloc(is_float ? flonum_class : number_class));
    if (!x)
        return nullptr;
    x->is_float = is_float;
    x->value = 0;
    x->has_min = x->has_max = false;
    x->minimum = x->maximum = 0;
    x->format = is_float ? 6 : 0;
    x->numdecimalplaces = 0;
    x->cantchange = 0;
    x->press_y = x->press_value = 0;
    x->drag_step = 1;
    x->typed[0] = 0;
    x->tab_outlet = outlet_new(x, nullptr);
    x->outlet = outlet_new(x, nullptr);
    processAttributeArguments(x, ac, av);
    return x;
}

void number_bang(t_number *x) {
    numberOutput(x);
}

void number_list(t_number *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0 && isNumberAtom(av[0]))
        number_take(x, av[0]);
    else
        object_error(&x->ob, "doesn't understand \"list\" without a first number");
}

void number_set(t_number *x, t_symbol *, long ac, t_atom *av) {
    if (ac > 0 && isNumberAtom(av[0]))
        x->value = kept(x, numberOf(av[0]));
}

// Where the shown text's decimal point lies: the text starts after the box's triangle.
constexpr double kTextInset = 12;

void number_mousedown(t_number *x, t_object *, t_pt pt, long) {
    x->typed[0] = 0;
    x->press_y = pt.y;
    x->press_value = x->value;
    x->drag_step = 1;
    if (x->is_float) {
        const std::string shown = numberDisplayText(x->value, x->format, x->numdecimalplaces);
        const std::size_t point = shown.find('.');
        if (point != std::string::npos &&
            pt.x > kTextInset + arialTextWidth(std::string_view(shown).substr(0, point), 12))
            x->drag_step = 0.01;
    }
}
void number_mousedrag(t_number *x, t_object *, t_pt pt, long) {
    if (x->cantchange)
        return;
    const double moved = x->press_y - pt.y; // up is more
    double v = x->press_value + moved * x->drag_step;
    if (x->drag_step < 1) // whole hundredths, not the sum's binary leftovers
        v = std::round(v * 100) / 100;
    v = kept(x, v);
    if (v == x->value)
        return;
    x->value = v;
    numberOutput(x);
}
void number_mouseup(t_number *, t_object *, t_pt, long) {}

// The typed number taken as a number in; nothing when nothing (or only "-" or ".") was typed.
void enterTyped(t_number *x) {
    char *end = nullptr;
    const double v = std::strtod(x->typed, &end);
    const bool number = end != x->typed;
    x->typed[0] = 0;
    if (!number)
        return;
    x->value = kept(x, v);
    numberOutput(x);
}

long number_key(t_number *x, t_object *, long keycode, long, long textcharacter) {
    if (x->cantchange)
        return 0;
    const std::size_t length = std::strlen(x->typed);
    if (keycode == JKEY_RETURN || keycode == JKEY_ENTER || keycode == JKEY_TAB) {
        enterTyped(x);
        if (keycode == JKEY_TAB)
            outlet_bang(x->tab_outlet);
    } else if (keycode == JKEY_ESC) {
        x->typed[0] = 0;
    } else if (keycode == JKEY_BACKSPACE || keycode == JKEY_DELETE) {
        if (length > 0)
            x->typed[length - 1] = 0;
    } else if (((textcharacter >= '0' && textcharacter <= '9') ||
                (textcharacter == '-' && length == 0) ||
                (textcharacter == '.' && x->is_float && !std::strchr(x->typed, '.'))) &&
               length + 1 < sizeof x->typed) {
        x->typed[length] = static_cast<char>(textcharacter);
        x->typed[length + 1] = 0;
    } else {
        return 0; // not a key of a number
    }
    return 1;
}

void setLimit(t_number *x, bool upper, long ac, const t_atom *av) {
    bool &has = upper ? x->has_max : x->has_min;
    double &limit = upper ? x->maximum : x->minimum;
    has = ac > 0 && isNumberAtom(av[0]);
    if (has)
        limit = x->is_float ? numberOf(av[0]) : static_cast<double>(longOf(av[0]));
}

void number_min(t_number *x, t_symbol *, long ac, t_atom *av) {
    setLimit(x, false, ac, av);
}
void number_max(t_number *x, t_symbol *, long ac, t_atom *av) {
    setLimit(x, true, ac, av);
}

t_max_err limitGet(t_number *x, bool upper, long *ac, t_atom **av) {
    const bool has = upper ? x->has_max : x->has_min;
    t_atom a;
    if (x->is_float)
        atom_setfloat(&a, upper ? x->maximum : x->minimum);
    else
        atom_setlong(&a, static_cast<t_atom_long>(upper ? x->maximum : x->minimum));
    return maxhost_hand_out_atoms(&a, has ? 1 : 0, ac, av);
}
t_max_err minimum_get(t_number *x, void *, long *ac, t_atom **av) {
    return limitGet(x, false, ac, av);
}
t_max_err maximum_get(t_number *x, void *, long *ac, t_atom **av) {
    return limitGet(x, true, ac, av);
}
t_max_err minimum_set(t_number *x, void *, long ac, t_atom *av) {
    setLimit(x, false, ac, av);
    return MAX_ERR_NONE;
}
t_max_err maximum_set(t_number *x, void *, long ac, t_atom *av) {
    setLimit(x, true, ac, av);
    return MAX_ERR_NONE;
}

void number_preset(t_number *x) {
    const t_atom a = valueAtom(x);
    presetLine(&x->ob, x->is_float ? builtinSymbols().float_ : builtinSymbols().int_, 1, &a);
}

t_max_err number_getvalueof(t_number *x, long *ac, t_atom **av) {
    const t_atom a = valueAtom(x);
    return maxhost_hand_out_atoms(&a, 1, ac, av);
}

t_max_err number_setvalueof(t_number *x, long ac, t_atom *av) {
    if (ac > 0 && av && isNumberAtom(av[0]))
        number_take(x, av[0]);
    return MAX_ERR_NONE;
}

void number_attributes(t_class *c) {
    t_symbol *atom = gensym("atom"), *along = gensym("long");
    class_addattr(c, attr_offset_new("minimum", atom, 0, vortamax::HostMethod(minimum_get),
                                     vortamax::HostMethod(minimum_set), 0));
    class_addattr(c, attr_offset_new("maximum", atom, 0, vortamax::HostMethod(maximum_get),
                                     vortamax::HostMethod(maximum_set), 0));
    class_addattr(
        c, attr_offset_new("format", along, 0, nullptr, nullptr, offsetof(t_number, format)));
    class_addattr(c, attr_offset_new("numdecimalplaces", along, 0, nullptr, nullptr,
                                     offsetof(t_number, numdecimalplaces)));
    class_addattr(c, attr_offset_new("cantchange", along, 0, nullptr, nullptr,
                                     offsetof(t_number, cantchange)));
}

} // namespace

BuiltinClass builtinNumber() {
    BuiltinClass b{{{"number", &number_class}, {"flonum", &flonum_class}},
                   sizeof(t_number),
                   number_new,
                   nullptr,
                   {{"int", takeLong<t_number, number_take>, {A_LONG}},
                    {"float", takeDouble<t_number, number_take>, {A_FLOAT}},
                    {"bang", number_bang},
                    {"list", number_list, {A_GIMME}},
                    {"set", number_set, {A_GIMME}},
                    {"min", number_min, {A_GIMME}},
                    {"max", number_max, {A_GIMME}},
                    {"mousedown", number_mousedown, {A_CANT}},
                    {"mousedrag", number_mousedrag, {A_CANT}},
                    {"mouseup", number_mouseup, {A_CANT}},
                    {"key", number_key, {A_CANT}},
                    {"preset", number_preset},
                    {"getvalueof", number_getvalueof, {A_CANT}},
                    {"setvalueof", number_setvalueof, {A_CANT}}}};
    b.add_attributes = number_attributes;
    return b;
}

} // namespace maxhost_tool
