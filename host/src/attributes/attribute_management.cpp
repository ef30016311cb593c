// What an object does with its attributes beyond getting and setting them: making a class
// attribute its own (object_attr_enforcelocal), disabling one, asking whether one changed from
// its default, taking one away, sending one's value out of the dump outlet, applying a table of
// values, the accessor an attribute message calls, and "@name value" groups into a dictionary.
#include "attributes/attribute_values.h"
#include "attributes/attributes.h"
#include "attributes/object_attributes.h"
#include "objects/objects.h"

#include "ext_obex_util.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

t_symbol *symDisabled() {
    static t_symbol *const s = gensym("disabled");
    return s;
}

// The host's own storage as accessors, for object_attr_method on an attribute that has none of
// the external's: calling them reads and writes the value where the attribute keeps it.
t_max_err storedGetter(t_object *x, t_object *attr, long *ac, t_atom **av) {
    return maxhost::readAttributeValue(x, attr, ac, av);
}
t_max_err storedSetter(t_object *x, t_object *attr, long ac, t_atom *av) {
    return maxhost::writeAttributeValue(x, attr, ac, av);
}

// "name" is the setter's message, "getname" the getter's: the accessor and its attribute.
method attributeMethod(t_object *owner, t_class *c, t_symbol *methodname, void **attr, long *get) {
    if (attr)
        *attr = nullptr;
    if (get)
        *get = 0;
    if (!methodname)
        return nullptr;
    const char *name = methodname->s_name;
    auto find = [&](t_symbol *s) -> t_object * {
        return static_cast<t_object *>(owner ? object_attr_get(owner, s) : class_attr_get(c, s));
    };
    bool getter = false;
    t_object *found = find(methodname);
    if (!found && std::strncmp(name, "get", 3) == 0 && name[3]) {
        found = find(gensym(name + 3));
        getter = found != nullptr;
    }
    maxhost::AttributeState *d = maxhost::attrData(found);
    if (!d)
        return nullptr;
    if (attr)
        *attr = found;
    if (get)
        *get = getter ? 1 : 0;
    if (getter)
        return d->get ? d->get : reinterpret_cast<method>(storedGetter);
    return d->set ? d->set : reinterpret_cast<method>(storedSetter);
}

// The place of x's own attribute `name`, or npos.
std::size_t ownPlace(t_object *x, t_symbol *name) {
    if (!x || !maxhost::hostOf(x) || !name)
        return maxhost::AttributeList::npos;
    const maxhost::AttributeList &own = maxhost::hostOf(x)->attributes;
    const std::size_t i = own.place(name);
    return i != maxhost::AttributeList::npos && own.order[i] ? i : maxhost::AttributeList::npos;
}

// Takes x's own attribute out of its list and answers it; class attributes are the class's and
// stay (NULL then).
t_object *detachOwn(t_object *x, t_symbol *name) {
    const std::size_t i = ownPlace(x, name);
    if (i == maxhost::AttributeList::npos)
        return nullptr;
    maxhost::AttributeList &own = maxhost::hostOf(x)->attributes;
    t_object *attr = own.order[i];
    own.removeAt(i);
    return attr;
}

bool sameAtoms(long ac, const t_atom *av, long bc, const t_atom *bv) {
    if (ac != bc)
        return false;
    for (long i = 0; i < ac; ++i) {
        if (av[i].a_type != bv[i].a_type)
            return false;
        if (av[i].a_type == A_FLOAT ? av[i].a_w.w_float != bv[i].a_w.w_float
                                    : std::memcmp(&av[i].a_w, &bv[i].a_w, sizeof av[i].a_w) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" {

// A class attribute becomes the object's own copy (same storage and accessors, so its value is
// where it was), whose attribute-attributes then change for this object alone.
t_max_err object_attr_enforcelocal(t_object *x, t_symbol *attrname) {
    if (!x || !maxhost::hostOf(x) || !attrname)
        return MAX_ERR_INVALID_PTR;
    if (ownPlace(x, attrname) != maxhost::AttributeList::npos)
        return MAX_ERR_NONE;
    t_class *c = maxhost::classOf(x);
    auto *shared = c ? static_cast<t_object *>(class_attr_get(c, attrname)) : nullptr;
    if (!shared)
        return MAX_ERR_GENERIC;
    t_object *copy = object_clone(shared);
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    const t_max_err err = object_addattr(x, copy);
    if (err != MAX_ERR_NONE)
        object_free(copy);
    return err;
}

// "disabled" is an attribute-attribute of the object's own copy of the attribute, so disabling
// it for one object leaves the other instances as they are.
t_max_err object_attr_setdisabled(t_object *o, t_symbol *attrname, long way) {
    const t_max_err err = object_attr_enforcelocal(o, attrname);
    if (err != MAX_ERR_NONE)
        return err;
    t_atom a;
    atom_setlong(&a, way ? 1 : 0);
    return object_attr_addattr_atoms(o, attrname->s_name, "disabled", gensym("long"), 0, 1, &a);
}

t_ptr_int object_attr_getdisabled(t_object *o, t_symbol *attrname) {
    auto *attr = o ? static_cast<t_object *>(object_attr_get(o, attrname)) : nullptr;
    return attr && object_attr_getlong(attr, symDisabled()) ? 1 : 0;
}

// Changed from its default: ATTR_DIRTY set on it, or a value other than its "default"
// attribute-attribute. An attribute with neither has no default to differ from: 0.
long object_attr_getdirty(t_object *x, t_symbol *attrname) {
    auto *attr = x ? static_cast<t_object *>(object_attr_get(x, attrname)) : nullptr;
    maxhost::AttributeState *d = maxhost::attrData(attr);
    if (!d)
        return 0;
    if (d->flags & ATTR_DIRTY)
        return 1;
    long dc = 0, vc = 0;
    t_atom *dv = nullptr, *vv = nullptr;
    if (object_attr_getvalueof(attr, gensym("default"), &dc, &dv) != MAX_ERR_NONE) {
        if (dv)
            sysmem_freeptr(dv);
        return 0;
    }
    long dirty = 0;
    if (object_attr_getvalueof(x, attrname, &vc, &vv) == MAX_ERR_NONE)
        dirty = sameAtoms(dc, dv, vc, vv) ? 0 : 1;
    if (dv)
        sysmem_freeptr(dv);
    if (vv)
        sysmem_freeptr(vv);
    return dirty;
}

// The platform's _ext forms also reach the attributes of the box around an object; here a
// box's attributes are the object's own already, so they are the plain calls.
t_max_err object_attr_getvalueof_ext(void *x, t_symbol *s, long *argc, t_atom **argv) {
    return object_attr_getvalueof(x, s, argc, argv);
}
t_max_err object_attr_setvalueof_ext(void *x, t_symbol *s, long argc, t_atom *argv) {
    return object_attr_setvalueof(x, s, argc, argv);
}

// Sends "name value..." out of the dump outlet, as a patch's "getname" does. argc and argv are
// not read (the platform passes them for the method's shape).
void object_attr_getdump(void *x, t_symbol *s, long argc, t_atom *argv) {
    (void)argc;
    (void)argv;
    if (!x || !s)
        return;
    long ac = 0;
    t_atom *av = nullptr;
    if (object_attr_getvalueof(x, s, &ac, &av) != MAX_ERR_NONE) {
        object_error(static_cast<t_object *>(x), "%s: no such attribute", s->s_name);
    } else {
        object_obex_dumpout(x, s, ac, av);
    }
    if (av)
        sysmem_freeptr(av);
}

// Only an attribute the object added itself can go; a class attribute belongs to every instance
// (MAX_ERR_GENERIC).
t_max_err object_deleteattr(void *x, t_symbol *attrsym) {
    t_object *attr = detachOwn(static_cast<t_object *>(x), attrsym);
    if (!attr)
        return MAX_ERR_GENERIC;
    object_free(attr);
    return MAX_ERR_NONE;
}

// The same, the attribute object left alive for the caller.
t_max_err object_chuckattr(void *x, t_symbol *attrsym) {
    return detachOwn(static_cast<t_object *>(x), attrsym) ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

// Each key of the table names an attribute; its value, an atom array, is set. Keys that name no
// attribute, and values that are no atom array, are reported and passed over.
t_max_err object_attrhash_apply(t_object *x, t_hashtab *attrhash) {
    if (!x || !attrhash)
        return MAX_ERR_INVALID_PTR;
    long kc = 0;
    t_symbol **kv = nullptr;
    const t_max_err err = hashtab_getkeys(attrhash, &kc, &kv);
    if (err != MAX_ERR_NONE)
        return err;
    for (long i = 0; i < kc; ++i) {
        t_object *value = nullptr;
        hashtab_lookup(attrhash, kv[i], &value);
        t_atom holder;
        atom_setobj(&holder, value);
        if (!value || !atomisatomarray(&holder)) {
            object_error(x, "%s: the value is no atom array", kv[i]->s_name);
            continue;
        }
        long ac = 0;
        t_atom *av = nullptr;
        atomarray_getatoms(reinterpret_cast<t_atomarray *>(value), &ac, &av);
        if (object_attr_setvalueof(x, kv[i], ac, av) != MAX_ERR_NONE)
            object_error(x, "%s: no such attribute", kv[i]->s_name);
    }
    if (kv)
        sysmem_freeptr(kv);
    return MAX_ERR_NONE;
}

method object_attr_method(void *x, t_symbol *methodname, void **attr, long *get) {
    if (!x) {
        if (attr)
            *attr = nullptr;
        return nullptr;
    }
    return attributeMethod(static_cast<t_object *>(x), nullptr, methodname, attr, get);
}

method class_attr_method(t_class *x, t_symbol *methodname, void **attr, long *get) {
    if (!x) {
        if (attr)
            *attr = nullptr;
        return nullptr;
    }
    return attributeMethod(nullptr, x, methodname, attr, get);
}

// Each "@name value..." group becomes the entry name (without the @) holding the values; a
// group with no value holds none, as an attribute set with nothing does.
void attr_args_dictionary(t_dictionary *x, short ac, t_atom *av) {
    if (!x || ac <= 0 || !av)
        return;
    long i = attr_args_offset(ac, av);
    while (i < ac) {
        t_symbol *name = gensym(av[i].a_w.w_sym->s_name + 1);
        long j = i + 1;
        while (j < ac && !(av[j].a_type == A_SYM && av[j].a_w.w_sym->s_name[0] == '@'))
            ++j;
        if (j - i - 1 == 1)
            dictionary_appendatom(x, name, av + i + 1);
        else
            dictionary_appendatoms(x, name, j - i - 1, av + i + 1);
        i = j;
    }
}

} // extern "C"
