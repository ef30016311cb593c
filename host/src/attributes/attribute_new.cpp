// Attribute objects made by the external with no field behind them (attribute_new and its
// parse and format forms, which the CLASS_STICKY_* macros use), copies of an attribute for an
// alias, and the accessors of obsolete attributes.
#include "atoms/atom_parse.h"
#include "attributes/attributes.h"
#include "attributes/object_attributes.h"

#include <cstdarg>
#include <new>

namespace {

// An attribute holding its own value, set from the atoms.
t_object *holdingAttribute(const char *name, t_symbol *type, long flags,
                           const std::vector<t_atom> &atoms) {
    t_object *attr = maxhost::newDynamicAttribute(gensym(name ? name : ""), type, flags);
    if (!attr)
        return nullptr;
    if (maxhost::attrStoreAtoms(maxhost::attrData(attr), static_cast<long>(atoms.size()),
                                atoms.data()) != MAX_ERR_NONE) {
        object_free(attr);
        return nullptr;
    }
    return attr;
}

} // namespace

extern "C" {

// With no accessors the attribute holds its value itself; with them, they are its value.
t_object *attribute_new(const char *name, t_symbol *type, long flags, method mget, method mset) {
    if (!mget && !mset)
        return maxhost::newDynamicAttribute(gensym(name ? name : ""), type, flags);
    return maxhost::makeAttribute(name, type, flags, mget, mset);
}

t_object *attribute_new_parse(const char *attrname, t_symbol *type, long flags,
                              const char *parsestr) {
    try {
        return holdingAttribute(attrname, type, flags, maxhost::parseAtoms(parsestr));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

t_object *attribute_new_format(const char *attrname, t_symbol *type, long flags, const char *fmt,
                               ...) {
    va_list args;
    va_start(args, fmt);
    t_object *attr = nullptr;
    try {
        attr = holdingAttribute(attrname, type, flags, maxhost::formatAtoms(fmt, args));
    } catch (const std::bad_alloc &) {
        attr = nullptr;
    }
    va_end(args);
    return attr;
}

// An attribute object is copied with its name, type, flags, accessors, storage and filters
// (its attribute-attributes are not: an alias gets its own). Other objects have no copy the
// host could make soundly (what their fields point at is theirs): refused with a message.
t_object *object_clone(t_object *x) {
    const maxhost::AttributeState *d = maxhost::attrData(x);
    if (!d) {
        object_error(x, "object_clone: only attribute objects are copied by this host");
        return nullptr;
    }
    t_object *copy = maxhost::makeAttribute(d->name->s_name, d->type, d->flags, d->get, d->set);
    if (!copy)
        return nullptr;
    try {
        *maxhost::attrData(copy) = *d;
    } catch (const std::bad_alloc &) {
        object_free(copy);
        return nullptr;
    }
    return copy;
}

// An obsolete attribute (CLASS_ATTR_OBSOLETE) is kept so that old patches that set it still
// load, as in Max: setting it changes nothing and it reads as no value.
t_max_err object_attr_obsolete_getter(t_object *x, t_object *attr, long *ac, t_atom **av) {
    (void)x;
    (void)attr;
    (void)av;
    if (ac)
        *ac = 0;
    return MAX_ERR_NONE;
}

t_max_err object_attr_obsolete_setter(t_object *x, t_object *attr, long ac, t_atom *av) {
    (void)x;
    (void)attr;
    (void)ac;
    (void)av;
    return MAX_ERR_NONE;
}

} // extern "C"
