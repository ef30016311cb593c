// Dynamic colours: which class attributes may follow a named colour, and for each object and
// attribute the name it follows, whether it does, and its regular colour. With no colour scheme
// in the host, an attribute following a name shows its regular colour; each name is reported
// once on the console, so that nobody takes the colour for the scheme's.
#include "graphics/dynamic_colours.h"
#include "graphics/graphics_record.h"

#include "ext.h"
#include "ext_dynamiccolor.h"
#include "ext_obex.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <utility>

namespace {

// Keeps a record for each pair of object and attribute, in one registry shared by all the calls. A
// class first declares which attributes are supported, and setting a name or switching it on is
// refused for the others. The first call that changes a record creates it and reads the
// attribute's current colour as the regular one. Setters only change the record;
// object_attr_dynamiccolor_apply is what writes the colour to the attribute. Records stay until
// forgetDynamicColours is called for their object.
struct Following {
    t_symbol *name = nullptr;
    bool on = false;
    t_jrgba regular = {0., 0., 0., 1.};
    // False until a colour was read from the attribute or set by a caller; while it is false,
    // `regular` is just the default and is not applied.
    bool hasRegular = false;
};

struct Registry {
    std::set<std::pair<t_class *, t_symbol *>> supported;
    std::map<std::pair<t_object *, t_symbol *>, Following> objects;
    std::set<t_symbol *> reported;
};

// Kept for the host's life, as the classes are.
Registry &registry() {
    static auto *r = new Registry;
    return *r;
}

// With `make` false this is a pure lookup, so the getters do not create records. The pointer stays
// good while other records come and go, as map nodes do not move, but ends when its own record is
// erased.
Following *following(t_object *x, t_symbol *attrname, bool make) {
    if (!x || !attrname)
        return nullptr;
    auto &objects = registry().objects;
    const auto key = std::make_pair(x, attrname);
    auto found = objects.find(key);
    if (found != objects.end())
        return &found->second;
    if (!make)
        return nullptr;
    try {
        Following &f = objects[key];
        // The attribute's colour is read just once, when the record is made, so later changes to
        // the attribute itself do not reach `regular`.
        f.hasRegular = object_attr_getjrgba(x, attrname, &f.regular) == MAX_ERR_NONE;
        return &f;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace

namespace maxhost {

// What an object followed goes with it (jbox_free of a UI box).
std::vector<t_symbol *> followedColourNames() {
    std::set<t_symbol *> names;
    for (const auto &entry : registry().objects)
        if (entry.second.name && entry.second.name->s_name[0])
            names.insert(entry.second.name);
    // The set removes duplicates but orders symbols by address, so the list is sorted again by the
    // names' bytes.
    std::vector<t_symbol *> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end(),
              [](t_symbol *a, t_symbol *b) { return std::strcmp(a->s_name, b->s_name) < 0; });
    return sorted;
}

void forgetDynamicColours(t_object *x) {
    auto &objects = registry().objects;
    // erase returns the next entry, which keeps the walk valid while records are removed.
    for (auto it = objects.begin(); it != objects.end();)
        it = it->first.first == x ? objects.erase(it) : std::next(it);
}

} // namespace maxhost

extern "C" {

t_max_err class_attr_dynamiccolor_init(t_class *c, t_symbol *name, t_dynamiccolor_flags flags) {
    (void)flags;
    if (!c || !name)
        return MAX_ERR_INVALID_PTR;
    try {
        // Declaring the same pair twice changes nothing, as the set holds it once.
        registry().supported.insert({c, name});
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

t_bool object_attr_dynamiccolor_supported(t_object *x, t_symbol *attrname) {
    return x && registry().supported.count({object_class(x), attrname}) ? 1 : 0;
}

t_max_err object_attr_dynamiccolor_setname(t_object *x, t_symbol *attrname, t_symbol *colorname) {
    if (!object_attr_dynamiccolor_supported(x, attrname))
        return MAX_ERR_GENERIC;
    Following *f = following(x, attrname, true);
    if (!f)
        return MAX_ERR_OUT_OF_MEM;
    // Giving a name also switches following on. A null or empty name clears both, but the record
    // and its regular colour remain.
    f->name = colorname && colorname->s_name[0] ? colorname : nullptr;
    f->on = f->name != nullptr;
    return MAX_ERR_NONE;
}

t_symbol *object_attr_dynamiccolor_getname(t_object *x, t_symbol *attrname) {
    const Following *f = following(x, attrname, false);
    return f && f->name ? f->name : gensym("");
}

t_bool object_attr_dynamiccolor_geton(t_object *x, t_symbol *attrname) {
    const Following *f = following(x, attrname, false);
    return f && f->on ? 1 : 0;
}

t_max_err object_attr_dynamiccolor_seton(t_object *x, t_symbol *attrname, t_bool on) {
    if (!object_attr_dynamiccolor_supported(x, attrname))
        return MAX_ERR_GENERIC;
    Following *f = following(x, attrname, true);
    if (!f)
        return MAX_ERR_OUT_OF_MEM;
    // Following cannot be on without a name, so switching it on before a name is set leaves it off
    // and still returns no error. Switching it off keeps the name for later.
    f->on = on && f->name;
    return MAX_ERR_NONE;
}

t_bool object_attr_dynamiccolor_setsym_setup(t_object *x, t_symbol *attrname, long ac, t_atom *av) {
    // Only a leading symbol is taken as a colour name; a list such as 0.5 0.5 0.5 1. returns 0,
    // which leaves it to the caller to treat as a plain colour.
    if (ac < 1 || !av || atom_gettype(av) != A_SYM)
        return 0;
    return object_attr_dynamiccolor_setname(x, attrname, atom_getsym(av)) == MAX_ERR_NONE ? 1 : 0;
}

// The kept colour comes first, then the attribute's present one, and opaque black when there is no
// object or attribute name.
t_jrgba object_attr_dynamiccolor_getregularrgba(t_object *x, t_symbol *attrname) {
    const Following *f = following(x, attrname, false);
    t_jrgba c = {0., 0., 0., 1.};
    if (f && f->hasRegular)
        c = f->regular;
    else if (x && attrname)
        object_attr_getjrgba(x, attrname, &c);
    return c;
}

t_max_err object_attr_dynamiccolor_setregularrgba(t_object *x, t_symbol *attrname, t_jrgba *color) {
    if (!color)
        return MAX_ERR_INVALID_PTR;
    // Unlike setting a name, this does not ask whether the attribute is supported.
    Following *f = following(x, attrname, true);
    if (!f)
        return MAX_ERR_OUT_OF_MEM;
    f->regular = *color;
    f->hasRegular = true;
    return MAX_ERR_NONE;
}

t_max_err object_attr_dynamiccolor_getregular(t_object *x, t_symbol *attrname, long *argc,
                                              t_atom **argv) {
    if (!argc || !argv)
        return MAX_ERR_INVALID_PTR;
    t_jrgba c = object_attr_dynamiccolor_getregularrgba(x, attrname);
    // The new array of four atoms passes to the caller, who must free it; whatever `argv` pointed
    // to before is neither reused nor freed.
    auto *atoms = reinterpret_cast<t_atom *>(sysmem_newptr(4 * sizeof(t_atom)));
    if (!atoms)
        return MAX_ERR_OUT_OF_MEM;
    jrgba_to_atoms(&c, atoms);
    *argc = 4;
    *argv = atoms;
    return MAX_ERR_NONE;
}

t_max_err object_attr_dynamiccolor_setregular(t_object *x, t_symbol *attrname, long argc,
                                              t_atom *argv) {
    t_jrgba c;
    if (atoms_to_jrgba(argc, argv, &c) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    return object_attr_dynamiccolor_setregularrgba(x, attrname, &c);
}

t_symbol *object_attr_dynamiccolor_gethumanname(t_object *x, t_symbol *attrname) {
    return object_attr_dynamiccolor_getname(x, attrname);
}

void object_attr_dynamiccolor_apply(t_object *x, t_symbol *attrname) {
    Following *f = following(x, attrname, false);
    if (!f || !f->hasRegular)
        return;
    // The insert comes last in the test, so a name is marked as reported only when it is really
    // followed. Two objects following the same name give one warning, which shows the first one's
    // attribute.
    if (f->on && f->name && registry().reported.insert(f->name).second)
        object_warn(x, "no colour scheme here: %s keeps its own colour instead of %s",
                    attrname->s_name, f->name->s_name);
    t_atom av[4];
    jrgba_to_atoms(&f->regular, av);
    // The regular colour is written whether following is on or off.
    object_attr_setvalueof(x, attrname, 4, av);
}

} // extern "C"
