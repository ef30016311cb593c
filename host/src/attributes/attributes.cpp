// Attribute objects: creation, their value storage, and the methods they answer.
#include "atoms/atom_parse.h"
#include "attributes/attributes.h"
#include "objects/object_model.h"

#include <cstdarg>
#include <cstring>
#include <new>

namespace maxhost {

namespace {

t_class *attrClass(); // made on first use, below the methods it is given

void *attrNew() {
    return nullptr;
} // attribute objects are made by the host only

void attrFree(maxhost::AttributeObject *a) {
    delete a->d;
    a->d = nullptr;
}

void *attrGetType(maxhost::AttributeObject *a) {
    return a->d->type;
}
void *attrGetName(maxhost::AttributeObject *a) {
    return a->d->name;
}
void *attrGetFlags(maxhost::AttributeObject *a) {
    return reinterpret_cast<void *>(a->d->flags);
}
void *attrSetFlags(maxhost::AttributeObject *a, void *flags) {
    // Through the pointer-sized integer: a pointer does not fit in a long on Windows, where
    // long is 32 bits; the flags themselves do.
    a->d->flags = static_cast<long>(reinterpret_cast<t_ptr_int>(flags));
    return nullptr;
}
// "setname": an alias made from a clone (CLASS_ATTR_ALIAS) takes its own name.
void *attrSetName(maxhost::AttributeObject *a, t_symbol *name) {
    if (name)
        a->d->name = name;
    return nullptr;
}
// "setmethod" with the symbol get or set and a method; NULL restores the host's own storage.
void *attrSetMethod(maxhost::AttributeObject *a, t_symbol *which, method m) {
    if (which == gensym("get"))
        a->d->get = m;
    else if (which == gensym("set"))
        a->d->set = m;
    return nullptr;
}

} // namespace

t_object *makeAttribute(const char *name, const t_symbol *type, long flags, method get,
                        method set) {
    auto *d = new (std::nothrow) maxhost::AttributeState;
    if (!d)
        return nullptr;
    auto *a = static_cast<maxhost::AttributeObject *>(object_alloc(attrClass()));
    if (!a) {
        delete d;
        return nullptr;
    }
    d->name = gensym(name ? name : "");
    d->type = const_cast<t_symbol *>(type ? type : gensym("atom"));
    d->flags = flags;
    d->get = get;
    d->set = set;
    a->d = d;
    return &a->ob;
}

namespace {

t_class *attrClass() {
    static t_class *c = [] {
        t_class *k = class_new("attr_offset", reinterpret_cast<method>(attrNew),
                               reinterpret_cast<method>(attrFree), sizeof(maxhost::AttributeObject),
                               nullptr, 0);
        class_addmethod(k, reinterpret_cast<method>(attrGetType), "gettype", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrGetName), "getname", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrGetFlags), "getflags", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrSetFlags), "setflags", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrSetMethod), "setmethod", A_CANT, 0);
        class_addmethod(k, reinterpret_cast<method>(attrSetName), "setname", A_CANT, 0);
        class_register(gensym("nobox"), k);
        return k;
    }();
    return c;
}

} // namespace

maxhost::AttributeState *attrData(t_object *attr) {
    if (!attr || maxhost::classOf(attr) != attrClass())
        return nullptr;
    return reinterpret_cast<maxhost::AttributeObject *>(attr)->d;
}

t_object *newDynamicAttribute(t_symbol *name, t_symbol *type, long flags) {
    t_object *a = makeAttribute(name->s_name, type, flags, nullptr, nullptr);
    if (a)
        attrData(a)->dynamic = true;
    return a;
}

t_max_err attrStoreAtoms(maxhost::AttributeState *d, long ac, const t_atom *av) {
    try {
        std::vector<t_atom> atoms(av, av + (ac > 0 && av ? ac : 0));
        convertAtomsToType(atoms, d->type);
        d->value.swap(atoms);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

} // namespace maxhost

extern "C" {

t_object *attr_offset_new(const char *name, const t_symbol *type, long flags, const method mget,
                          const method mset, long offset) {
    t_object *a = maxhost::makeAttribute(name, type, flags, mget, mset);
    if (a)
        maxhost::attrData(a)->offset = offset;
    return a;
}

t_object *attr_offset_array_new(const char *name, t_symbol *type, long size, long flags,
                                method mget, method mset, long offset_count, long offset) {
    if (size < 1)
        return nullptr;
    t_object *a = maxhost::makeAttribute(name, type, flags, mget, mset);
    if (!a)
        return nullptr;
    maxhost::AttributeState *d = maxhost::attrData(a);
    d->offset = offset;
    d->size = size;
    d->offsetCount = offset_count;
    return a;
}

} // extern "C"
