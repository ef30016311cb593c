// class_sticky: an attribute-attribute (a category, "undocumented"...) given to every attribute
// or method a class gains between class_sticky and class_sticky_clear, as the CLASS_STICKY_*
// macros use it; object_sticky: the same for the attributes one object adds itself.
#include "attributes/attributes.h"
#include "attributes/object_attributes.h"
#include "objects/object_model.h"

#include "ext_hashtab.h"

#include <algorithm>
#include <new>

namespace maxhost {

namespace {

const t_symbol *attrWord() {
    static const t_symbol *s = gensym("sticky_attr");
    return s;
}
const t_symbol *methodWord() {
    static const t_symbol *s = gensym("sticky_method");
    return s;
}

// The value the entry's attribute holds, given to target as its attribute-attribute.
t_max_err giveSticky(t_object *target, const maxhost::StickyEntry &sticky, bool toAttribute) {
    maxhost::AttributeState *d = attrData(sticky.attr);
    if (!d)
        return MAX_ERR_INVALID_PTR;
    std::vector<t_atom> atoms = d->value;
    return toAttribute
               ? setAttributeAttribute(target, sticky.name->s_name, d->type, d->flags, atoms)
               : setOwnFromAtoms(target, sticky.name->s_name, d->type, d->flags, atoms);
}

// Every method added since the entry began gets the attribute, on its method object.
void giveToNewMethods(t_class *c, const maxhost::StickyEntry &sticky) {
    auto *table = static_cast<t_hashtab *>(class_extra_lookup(c, gensym("methods")));
    if (!table)
        return;
    c->c_data->methods.forEach([&](const MethodEntry &entry) {
        const auto &before = sticky.methodsBefore;
        if (std::find(before.begin(), before.end(), entry.key) != before.end())
            return;
        t_object *m = nullptr;
        if (hashtab_lookup(table, entry.key, &m) == MAX_ERR_NONE && m)
            giveSticky(m, sticky, false);
    });
}

} // namespace

// Called by class_addattr for the attribute just added.
void giveStickyAttributes(t_class *c, t_object *attr) {
    for (const maxhost::StickyEntry &sticky : c->c_data->stickies)
        if (!sticky.forMethods)
            giveSticky(attr, sticky, true);
}

void giveObjectStickies(t_object *x, t_object *attr) {
    const ObjectState *h = x ? hostOf(x) : nullptr;
    if (!h || !h->extras)
        return;
    for (const maxhost::StickyEntry &sticky : h->extras->stickies)
        giveSticky(attr, sticky, true);
}

void dropObjectStickies(t_object *x) {
    ObjectState *h = x ? hostOf(x) : nullptr;
    if (!h || !h->extras)
        return;
    std::vector<maxhost::StickyEntry> stickies;
    stickies.swap(h->extras->stickies);
    for (maxhost::StickyEntry &sticky : stickies)
        object_free(sticky.attr);
}

} // namespace maxhost

extern "C" {

// Takes o over (freed when the entry is cleared). A new entry of a name replaces an older one.
t_max_err class_sticky(t_class *x, t_symbol *stickyname, t_symbol *s, t_object *o) {
    if (!x || !x->c_data || !s || !maxhost::attrData(o))
        return MAX_ERR_INVALID_PTR;
    if (stickyname != maxhost::attrWord() && stickyname != maxhost::methodWord()) {
        object_error(nullptr, "class_sticky: no sticky kind %s (sticky_attr or sticky_method)",
                     stickyname ? stickyname->s_name : "(none)");
        return MAX_ERR_GENERIC;
    }
    class_sticky_clear(x, stickyname, s);
    try {
        maxhost::StickyEntry sticky;
        sticky.name = s;
        sticky.attr = o;
        sticky.forMethods = stickyname == maxhost::methodWord();
        if (sticky.forMethods)
            x->c_data->methods.forEach([&](const maxhost::MethodEntry &entry) {
                sticky.methodsBefore.push_back(entry.key);
            });
        x->c_data->stickies.push_back(std::move(sticky));
    } catch (const std::bad_alloc &) {
        object_free(o);
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// Ends the entry of that name (every entry of the kind when s is NULL). A method entry gives
// its attribute to the methods added while it was open now, when they are all known.
t_max_err class_sticky_clear(t_class *x, t_symbol *stickyname, t_symbol *s) {
    if (!x || !x->c_data)
        return MAX_ERR_INVALID_PTR;
    const bool methods = stickyname == maxhost::methodWord();
    auto &list = x->c_data->stickies;
    for (size_t i = 0; i < list.size();) {
        maxhost::StickyEntry &sticky = list[i];
        if (sticky.forMethods != methods || (s && sticky.name != s)) {
            ++i;
            continue;
        }
        if (methods)
            maxhost::giveToNewMethods(x, sticky);
        object_free(sticky.attr);
        list.erase(list.begin() + static_cast<long>(i));
    }
    return MAX_ERR_NONE;
}

// Takes o over. Methods are their class's here, so only "sticky_attr" has anything to give to;
// "sticky_method" is refused with a message.
t_max_err object_sticky(t_object *x, t_symbol *stickyname, t_symbol *s, t_object *o) {
    if (!x || !maxhost::hostOf(x) || !s || !maxhost::attrData(o))
        return MAX_ERR_INVALID_PTR;
    if (stickyname != maxhost::attrWord()) {
        object_error(x, "object_sticky: no sticky kind %s for one object (sticky_attr)",
                     stickyname ? stickyname->s_name : "(none)");
        return MAX_ERR_GENERIC;
    }
    object_sticky_clear(x, stickyname, s);
    try {
        maxhost::StickyEntry sticky;
        sticky.name = s;
        sticky.attr = o;
        maxhost::hostOf(x)->more().stickies.push_back(sticky);
    } catch (const std::bad_alloc &) {
        object_free(o);
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// Ends the object's entry of that name (all of them when s is NULL).
t_max_err object_sticky_clear(t_object *x, t_symbol *stickyname, t_symbol *s) {
    maxhost::ObjectState *h = x ? maxhost::hostOf(x) : nullptr;
    if (!h)
        return MAX_ERR_INVALID_PTR;
    if (stickyname != maxhost::attrWord() || !h->extras)
        return MAX_ERR_NONE;
    auto &list = h->extras->stickies;
    for (size_t i = 0; i < list.size();) {
        if (s && list[i].name != s) {
            ++i;
            continue;
        }
        object_free(list[i].attr);
        list.erase(list.begin() + static_cast<long>(i));
    }
    return MAX_ERR_NONE;
}

} // extern "C"
