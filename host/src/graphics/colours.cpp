// Colours: t_jrgba to and from atoms and attributes, brighter, darker, mixed, in hue,
// saturation and brightness, as hex text.
#include "graphics/graphics_record.h"

#include "attributes/attributes.h"
#include "objects/object_model.h"

#include "ext_obex.h"
#include "ext_sysmem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// NaN is handled first because it compares false with both bounds, so std::clamp would hand it
// back unchanged.
double unit(double v) {
    return std::isnan(v) ? 0. : std::clamp(v, 0., 1.);
}

t_jrgba clamped(t_jrgba c) {
    return {unit(c.red), unit(c.green), unit(c.blue), unit(c.alpha)};
}

} // namespace

extern "C" {

void jrgba_set(t_jrgba *prgba, double r, double g, double b, double a) {
    if (prgba)
        *prgba = {r, g, b, a};
}

void jrgba_copy(t_jrgba *dest, t_jrgba *src) {
    if (dest && src)
        *dest = *src;
}

// Returns 1 for equal and 0 for different, the opposite sense of strcmp. The comparison is exact,
// so colours that differ by a rounding error count as different; a null gives 0.
long jrgba_compare(t_jrgba *rgba1, t_jrgba *rgba2) {
    if (!rgba1 || !rgba2)
        return 0;
    return rgba1->red == rgba2->red && rgba1->green == rgba2->green && rgba1->blue == rgba2->blue &&
                   rgba1->alpha == rgba2->alpha
               ? 1
               : 0;
}

// argv must have room for four atoms, filled in the order red, green, blue, alpha. Values are
// written as they are, without clipping.
void jrgba_to_atoms(t_jrgba *c, t_atom *argv) {
    if (!c || !argv)
        return;
    atom_setfloat(argv, c->red);
    atom_setfloat(argv + 1, c->green);
    atom_setfloat(argv + 2, c->blue);
    atom_setfloat(argv + 3, c->alpha);
}

// Three numbers or four (alpha 1 when three), each clipped to 0..1.
t_max_err atoms_to_jrgba(long argc, t_atom *argv, t_jrgba *c) {
    if (!c || !argv || argc < 3)
        return MAX_ERR_GENERIC;
    // Values are gathered here first, so *c is untouched when an atom turns out not to be a
    // number. The preset 1 is the alpha for three atoms; atoms past the fourth are ignored.
    double v[4] = {0., 0., 0., 1.};
    for (long i = 0; i < std::min(argc, 4L); ++i) {
        if (argv[i].a_type != A_FLOAT && argv[i].a_type != A_LONG)
            return MAX_ERR_GENERIC;
        v[i] = atom_getfloat(argv + i);
    }
    *c = clamped({v[0], v[1], v[2], v[3]});
    return MAX_ERR_NONE;
}

// Stores into the attribute's four doubles of the object (the offset CLASS_ATTR_RGBA gave it).
t_max_err jgraphics_attr_setrgba(t_object *x, t_object *attr, long argc, t_atom *argv) {
    maxhost::AttributeState *d = attr ? maxhost::attrData(attr) : nullptr;
    t_jrgba c;
    // The conversion comes last in the condition, so c is filled in whenever the code goes on, and
    // a refused call leaves the object's field as it was.
    if (!x || !d || d->dynamic || atoms_to_jrgba(argc, argv, &c) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    // The offset counts bytes from the start of the object, hence the step through char *.
    auto *field = reinterpret_cast<double *>(reinterpret_cast<char *>(x) + d->offset);
    field[0] = c.red;
    field[1] = c.green;
    field[2] = c.blue;
    field[3] = c.alpha;
    return MAX_ERR_NONE;
}

// Sets red, green and blue and keeps the alpha already stored. Just three atoms are converted, so
// a fourth is neither checked nor used.
t_max_err jgraphics_attr_setrgb_alias(t_object *x, t_object *attr, long argc, t_atom *argv) {
    maxhost::AttributeState *d = attr ? maxhost::attrData(attr) : nullptr;
    t_jrgba c;
    if (!x || !d || d->dynamic || argc < 3 || atoms_to_jrgba(3, argv, &c) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    auto *field = reinterpret_cast<double *>(reinterpret_cast<char *>(x) + d->offset);
    field[0] = c.red;
    field[1] = c.green;
    field[2] = c.blue;
    return MAX_ERR_NONE;
}

t_max_err object_attr_getjrgba(void *ob, t_symbol *s, t_jrgba *c) {
    if (!ob || !s || !c)
        return MAX_ERR_GENERIC;
    t_atom av[4];
    // A buffer for four atoms is offered through p. If p points elsewhere after the call, the
    // atoms are in other memory, which is freed below once they have been converted.
    t_atom *p = av;
    long ac = 4;
    const t_max_err err = object_attr_getvalueof(ob, s, &ac, &p);
    if (err != MAX_ERR_NONE)
        return err;
    const t_max_err converted = atoms_to_jrgba(ac, p, c);
    if (p != av)
        sysmem_freeptr(p);
    return converted;
}

// Goes through object_attr_setvalueof rather than writing the field, so the attribute is set as it
// would be from atoms.
t_max_err object_attr_setjrgba(void *ob, t_symbol *s, t_jrgba *c) {
    if (!ob || !s || !c)
        return MAX_ERR_GENERIC;
    t_atom av[4];
    jrgba_to_atoms(c, av);
    return object_attr_setvalueof(ob, s, 4, av);
}

t_jrgba jgraphics_jrgba_darker(t_jrgba *c, double amount) {
    if (!c)
        return {0., 0., 0., 1.};
    // Scales toward black and leaves alpha alone: an amount of 0.25 gives k = 0.75, so 0.8 becomes
    // 0.6. Amounts outside 0..1 are clipped.
    const double k = 1. - unit(amount);
    return clamped({c->red * k, c->green * k, c->blue * k, c->alpha});
}

t_jrgba jgraphics_jrgba_brighter(t_jrgba *c, double amount) {
    if (!c)
        return {1., 1., 1., 1.};
    // Moves each component the fraction k of its distance to white: 0.2 with an amount of 0.5
    // becomes 0.2 + 0.8 * 0.5 = 0.6.
    const double k = unit(amount);
    return clamped({c->red + (1 - c->red) * k, c->green + (1 - c->green) * k,
                    c->blue + (1 - c->blue) * k, c->alpha});
}

// Brighter when the colour is dark, darker when it is light: what stays readable on it.
t_jrgba jgraphics_jrgba_contrasting(t_jrgba *c, double amount) {
    if (!c)
        return {0., 0., 0., 1.};
    // The weights add up to 1, so a grey's luma is its own level. Pure blue has 0.114 and is
    // brightened; yellow has 0.886 and is darkened.
    const double luma = 0.299 * c->red + 0.587 * c->green + 0.114 * c->blue;
    return luma < 0.5 ? jgraphics_jrgba_brighter(c, amount) : jgraphics_jrgba_darker(c, amount);
}

// Lays c2 over c1. With c2 null the result is c1 itself; with c1 null it is fully transparent,
// even if c2 is given.
t_jrgba jgraphics_jrgba_overlay(t_jrgba *c1, t_jrgba *c2) {
    if (!c1 || !c2)
        return c1 ? *c1 : t_jrgba{0., 0., 0., 0.};
    const double a = unit(c2->alpha);
    const double outa = a + c1->alpha * (1 - a);
    // Two fully transparent colours have no mixture, and mix would divide by zero.
    if (outa <= 0)
        return {0., 0., 0., 0.};
    auto mix = [&](double under, double over) {
        // Each colour counts by its alpha, and the division undoes that weighting. Black at alpha
        // 0.5 over opaque red: outa is 1 and red is (0 * 0.5 + 1 * 1 * 0.5) / 1 = 0.5.
        return (over * a + under * c1->alpha * (1 - a)) / outa;
    };
    return clamped(
        {mix(c1->red, c2->red), mix(c1->green, c2->green), mix(c1->blue, c2->blue), outa});
}

t_jrgba jgraphics_jrgba_interpolate(t_jrgba *c1, t_jrgba *c2, double proportion) {
    if (!c1 || !c2)
        return c1 ? *c1 : t_jrgba{0., 0., 0., 1.};
    // 0 gives c1 and 1 gives c2; clipping keeps the result between the two. Alpha is interpolated
    // like the other components.
    const double p = unit(proportion);
    auto mix = [p](double a, double b) { return a + (b - a) * p; };
    return {mix(c1->red, c2->red), mix(c1->green, c2->green), mix(c1->blue, c2->blue),
            mix(c1->alpha, c2->alpha)};
}

// Hue comes out in 0..1, not in degrees. Each output pointer may be null, and a null colour gives
// zeros. Greys have no hue, so hue and saturation are 0 for them.
void jgraphics_jrgba_gethsb(t_jrgba *c, double *h, double *s, double *b) {
    double hue = 0, sat = 0, bri = 0;
    if (c) {
        const double r = unit(c->red), g = unit(c->green), bl = unit(c->blue);
        const double mx = std::max({r, g, bl}), mn = std::min({r, g, bl});
        bri = mx;
        sat = mx > 0 ? (mx - mn) / mx : 0;
        if (mx > mn) {
            const double d = mx - mn;
            // The largest component picks the part of the circle, measured in sixths. Adding 6
            // when green is below blue keeps the hue from going negative: (1, 0, 0.5) gives -0.5 +
            // 6 = 5.5, then 5.5 / 6, about 0.917.
            if (mx == r)
                hue = (g - bl) / d + (g < bl ? 6 : 0);
            else if (mx == g)
                hue = (bl - r) / d + 2;
            else
                hue = (r - g) / d + 4;
            hue /= 6;
        }
    }
    if (h)
        *h = hue;
    if (s)
        *s = sat;
    if (b)
        *b = bri;
}

t_jrgba jgraphics_jrgba_fromhsb(double h, double s, double b, double a) {
    // Hue is cyclic, so whole turns are dropped: 1.25 acts as 0.25 and -0.25 as 0.75.
    const double hue = (h - std::floor(h)) * 6, sat = unit(s), bri = unit(b);
    // For a tiny negative h the subtraction above can round to exactly 1, making hue 6; the % 6
    // brings that back to sector 0.
    const int sector = static_cast<int>(hue) % 6;
    const double f = hue - std::floor(hue);
    // p is the lowest component, q falls and t rises across the sector. With h 0.5, s 1 and b 1
    // the sector is 3 and f is 0, so p is 0, q is 1 and the result is cyan (0, 1, 1).
    const double p = bri * (1 - sat), q = bri * (1 - sat * f), t = bri * (1 - sat * (1 - f));
    switch (sector) {
    case 0: return {bri, t, p, unit(a)};
    case 1: return {q, bri, p, unit(a)};
    case 2: return {p, bri, t, unit(a)};
    case 3: return {p, q, bri, unit(a)};
    case 4: return {t, p, bri, unit(a)};
    default: return {bri, p, q, unit(a)};
    }
}

// Replaces the brightness and keeps hue and saturation. Black has neither, so it turns into the
// grey of level amt.
void jgraphics_jrgba_set_brightness(t_jrgba *c, double amt) {
    if (!c)
        return;
    double h, s, b;
    jgraphics_jrgba_gethsb(c, &h, &s, &b);
    *c = jgraphics_jrgba_fromhsb(h, s, amt, c->alpha);
}

char *jgraphics_jrgba_tohexstring(t_jrgba *c, long includealpha) {
    if (!c)
        return nullptr;
    // Ten bytes hold the longest form: '#', eight hex digits and the closing zero. The text comes
    // from sysmem_newptr and is handed to the caller, who releases it with sysmem_freeptr.
    char *text = sysmem_newptr(10);
    if (!text)
        return nullptr;
    // Clipping first keeps each component to two hex digits. Rounding is to the nearest: 0.5 gives
    // 127.5, then 128, written as 80.
    auto byte = [](double v) { return static_cast<int>(std::lround(unit(v) * 255)); };
    if (includealpha)
        std::snprintf(text, 10, "#%02x%02x%02x%02x", byte(c->red), byte(c->green), byte(c->blue),
                      byte(c->alpha));
    else
        std::snprintf(text, 10, "#%02x%02x%02x", byte(c->red), byte(c->green), byte(c->blue));
    return text;
}

} // extern "C"
