// The style attributes of UI classes: which attributes a style sets and by what name, which
// are fills, and second names. Headless there is no style library: a fill is the plain colour
// its attribute holds.
#include "graphics/graphics_record.h"

#include "ext.h"
#include "ext_boxstyle.h"
#include "ext_obex.h"
#include "ext_obex_util.h"

#include <map>
#include <new>
#include <set>
#include <unordered_map>

namespace {

// What one class has registered. Keys are symbols from gensym, which returns the same pointer for
// the same text, so comparing pointers compares names.
struct ClassStyles {
    std::map<t_symbol *, t_symbol *> styleNames; // attribute -> the style's name for it
    std::set<t_symbol *> fills;
};

// Kept for the host's life, as the classes are.
std::unordered_map<t_class *, ClassStyles> &styles() {
    // Allocated and not deleted, so no destructor runs at exit while other code might still look
    // up a style.
    static auto *map = new std::unordered_map<t_class *, ClassStyles>;
    return *map;
}

// Null for a null object or a class that registered nothing. A lookup adds no entry, unlike the
// operator[] used when registering.
const ClassStyles *stylesOf(t_object *x) {
    t_class *c = x ? object_class(x) : nullptr;
    const auto found = c ? styles().find(c) : styles().end();
    return found == styles().end() ? nullptr : &found->second;
}

// Mapping the same attribute again replaces its earlier style name. The exception is caught here
// because the callers are extern "C" functions, which must not let one out into C code.
void mapStyle(t_class *c, const char *attrname, const char *mapname) {
    if (!c || !attrname || !mapname)
        return;
    try {
        styles()[c].styleNames[gensym(attrname)] = gensym(mapname);
    } catch (const std::bad_alloc &) {
        error("no memory for the style of %s", attrname);
    }
}

// Falls back to opaque black: object_attr_getjrgba leaves c as it was when it fails, so after the
// error is reported the preset value is returned.
t_jrgba colourOf(t_object *b, t_symbol *attrname) {
    t_jrgba c = {0., 0., 0., 1.};
    if (object_attr_getjrgba(b, attrname, &c) != MAX_ERR_NONE)
        object_error(b, "%s is no colour attribute", attrname ? attrname->s_name : "(none)");
    return c;
}

} // namespace

extern "C" {

// The attribute and its name in the style are the same here; class_attr_stylemap is the form for
// two different names.
void class_attr_setstyle(t_class *c, const char *s) {
    mapStyle(c, s, s);
}

void class_attr_stylemap(t_class *c, const char *attrname, const char *mapname) {
    mapStyle(c, attrname, mapname);
}

// A copy of the attribute under the second name, as CLASS_ATTR_ALIAS makes one: the same field.
void class_attr_style_alias(t_class *c, const char *name, const char *aliasname, long legacy) {
    (void)legacy;
    if (!c || !name || !aliasname)
        return;
    CLASS_ATTR_ALIAS(c, name, aliasname);
    // The alias is looked up again to learn whether it was made, and a missing one is reported.
    if (!class_attr_get(c, gensym(aliasname)))
        error("%s: no attribute %s for its second name %s", c->c_sym ? c->c_sym->s_name : "", name,
              aliasname);
}

// Records that the attribute is a fill, which object_attr_getfill reads back. Marking it twice
// changes nothing, as fills is a set.
void class_attr_setfill(t_class *c, const char *name, long flags) {
    (void)flags;
    if (!c || !name)
        return;
    try {
        styles()[c].fills.insert(gensym(name));
    } catch (const std::bad_alloc &) {
        error("no memory for the fill %s", name);
    }
}

long object_attr_getfill(t_object *obj, t_symbol *attrname) {
    const ClassStyles *s = stylesOf(obj);
    return s && s->fills.count(attrname) ? 1 : 0;
}

// The source colour has to be set before the rectangle is filled, since the fill takes the current
// source of g. That colour stays set in g afterwards.
void jgraphics_attr_fillrect(t_object *b, t_jgraphics *g, t_symbol *attrname, t_rect *area) {
    if (!b || !g || !area)
        return;
    t_jrgba c = colourOf(b, attrname);
    jgraphics_set_source_jrgba(g, &c);
    jgraphics_rectangle_fill_fast(g, area->x, area->y, area->width, area->height);
}

// The pattern is created and returned even when g is null; with a g it also becomes the current
// source. The area plays no part, as a plain colour looks the same everywhere.
t_jpattern *jgraphics_attr_setfill(t_object *b, t_jgraphics *g, t_symbol *attrname, t_rect *area) {
    (void)area;
    if (!b)
        return nullptr;
    const t_jrgba c = colourOf(b, attrname);
    t_jpattern *p = jgraphics_pattern_create_rgba(c.red, c.green, c.blue, c.alpha);
    if (p && g)
        jgraphics_set_source(g, p);
    return p;
}

// The position is ignored because a plain colour has the same value at each point. With a null
// argument *c is left untouched.
void object_attr_getfillcolor_atposition(t_object *b, const char *attrname, double pos,
                                         t_jrgba *c) {
    (void)pos;
    if (b && attrname && c)
        *c = colourOf(b, gensym(attrname));
}

void object_style_setfillattribute(t_object *x, t_symbol *fillattr, t_symbol *entry, long argc,
                                   t_atom *argv) {
    if (!x || !fillattr || !entry)
        return;
    // Both names mean the one colour a fill has here, so either sets the attribute itself; other
    // entries are reported and change nothing.
    if (entry == gensym("color") || entry == gensym("color1")) {
        object_attr_setvalueof(x, fillattr, argc, argv);
        return;
    }
    object_error(x, "%s: a fill here is a plain colour, it has no %s", fillattr->s_name,
                 entry->s_name);
}

// The reverse of object_attr_stylemapname, found by scanning. If several attributes share a style
// name, the first in the map's order is returned, and that order follows symbol addresses, not
// registration.
t_symbol *object_attr_attrname_forstylemap(t_object *x, t_symbol *mapname) {
    const ClassStyles *s = stylesOf(x);
    if (!s)
        return nullptr;
    for (const auto &entry : s->styleNames)
        if (entry.second == mapname)
            return entry.first;
    return nullptr;
}

// Null when the attribute has no mapping, so a caller can tell that apart from one mapped to its
// own name.
t_symbol *object_attr_stylemapname(t_object *x, t_symbol *attrname) {
    const ClassStyles *s = stylesOf(x);
    if (!s)
        return nullptr;
    const auto found = s->styleNames.find(attrname);
    return found == s->styleNames.end() ? nullptr : found->second;
}

} // extern "C"
