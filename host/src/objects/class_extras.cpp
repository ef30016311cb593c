// What a class keeps beyond its methods and attributes: objects stored under a name
// (class_extra_store), the path of the file it came from, where its records keep an obex
// pointer, second names (class_alias); and the questions of whether a class or object can be
// copied, and whether a pointer is a live object (object_isnogood).
#include "objects/class_extras.h"
#include "objects/classes.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include <map>
#include <string>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct StoredExtra {
    t_object *object = nullptr;
    long flags = 0;
};

struct ClassExtras {
    std::map<t_symbol *, StoredExtra> stored;
    short path = 0;
    long obexOffset = 0;
};

// Classes live until the process ends (class_free only unregisters one), so their extras do.
std::unordered_map<t_class *, ClassExtras> &extras() {
    static auto *all = new std::unordered_map<t_class *, ClassExtras>;
    return *all;
}

std::mutex &extrasLock() {
    static auto *m = new std::mutex;
    return *m;
}

ClassExtras *extrasOf(t_class *c) {
    auto &all = extras();
    auto it = all.find(c);
    return it == all.end() ? nullptr : &it->second;
}

} // namespace

namespace maxhost {

void *classExtraFind(t_class *c, t_symbol *s) {
    std::lock_guard<std::mutex> hold(extrasLock());
    ClassExtras *e = extrasOf(c);
    if (!e)
        return nullptr;
    auto it = e->stored.find(s);
    return it == e->stored.end() ? nullptr : it->second.object;
}

} // namespace maxhost

extern "C" {

// Storing under a name again replaces the object; one stored with OBJ_FLAG_OBJ (the default of
// class_extra_store) is the class's and is freed when replaced. "methods" is the host's own.
t_max_err class_extra_storeflags(t_class *x, t_symbol *s, t_object *o, long flags) {
    if (!x || !s)
        return MAX_ERR_INVALID_PTR;
    if (s == gensym("methods"))
        return MAX_ERR_GENERIC;
    t_object *replaced = nullptr;
    {
        std::lock_guard<std::mutex> hold(extrasLock());
        try {
            StoredExtra &slot = extras()[x].stored[s];
            if (slot.object != o && !(slot.flags & (OBJ_FLAG_REF | OBJ_FLAG_DATA)))
                replaced = slot.object;
            slot.object = o;
            slot.flags = flags;
        } catch (const std::bad_alloc &) {
            return MAX_ERR_OUT_OF_MEM;
        }
    }
    if (replaced && maxhost::isLiveObject(replaced))
        object_free(replaced);
    return MAX_ERR_NONE;
}

t_max_err class_extra_store(t_class *x, t_symbol *s, t_object *o) {
    return class_extra_storeflags(x, s, o, OBJ_FLAG_OBJ);
}

// The path (a path id of the path table) of the file the class was loaded from; 0 until set.
short class_getpath(t_class *x) {
    std::lock_guard<std::mutex> hold(extrasLock());
    ClassExtras *e = extrasOf(x);
    return e ? e->path : 0;
}

t_max_err class_setpath(t_class *x, short vol) {
    if (!x)
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::mutex> hold(extrasLock());
    try {
        extras()[x].path = vol;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// Where an old external's record keeps a pointer for the obex. The host keeps the obex in its
// own record of the object, so the field stays as object_alloc made it (NULL); the offset is
// kept and answered.
long class_obexoffset_get(t_class *c) {
    std::lock_guard<std::mutex> hold(extrasLock());
    ClassExtras *e = extrasOf(c);
    return e ? e->obexOffset : 0;
}

void class_obexoffset_set(t_class *c, long offset) {
    if (!c)
        return;
    std::lock_guard<std::mutex> hold(extrasLock());
    try {
        extras()[c].obexOffset = offset;
    } catch (const std::bad_alloc &) {
        object_error(nullptr, "class_obexoffset_set: out of memory");
    }
}

method class_menufun_get(t_class *c) {
    return c ? c->c_menufun : nullptr;
}

// A second name in the class's name space ("box" for a class not registered yet, which is
// where an alias is looked for); the first name stays.
t_max_err class_alias(t_class *c, t_symbol *aliasname) {
    if (!c || !c->c_data || !aliasname)
        return MAX_ERR_INVALID_PTR;
    t_symbol *space = c->c_data->nameSpace ? c->c_data->nameSpace : gensym("box");
    return maxhost::registerClassAs(space, aliasname, c);
}

// Takes the class out of every name space, so nothing new is made of it. Its record stays:
// objects of it may live on, and externals keep the pointer in a static.
t_max_err class_free(t_class *c) {
    if (!c || !c->c_data)
        return MAX_ERR_INVALID_PTR;
    maxhost::unregisterClass(c);
    return MAX_ERR_NONE;
}

// What object_clone can copy: attribute objects, the host's one clonable class.
long object_clonable(t_object *x) {
    return x && maxhost::isLiveObject(x) && class_clonable(maxhost::classOf(x)) ? 1 : 0;
}

long class_clonable(t_class *x) {
    return x && x->c_sym == gensym("attr_offset") ? 1 : 0;
}

// Every object answers "getNAME" for each attribute a patch may get, with "NAME value..." out
// of its dump outlet (messages/dispatch.cpp): what this call gives a class in Max, every class
// has here already.
t_max_err class_dumpout_wrap(t_class *c) {
    return c ? MAX_ERR_NONE : MAX_ERR_INVALID_PTR;
}

// 1 for what is no live object: NULL, never made by the host, or freed already.
long object_isnogood(void *x) {
    return x && maxhost::isLiveObject(x) && maxhost::hostOf(static_cast<t_object *>(x)) ? 0 : 1;
}

// An adornment is an object a class carries for another class to find, under that object's
// class name; adding a second of the same class replaces (and frees) the first.
t_max_err class_addadornment(t_class *c, t_object *o) {
    if (!c || !o || !maxhost::isLiveObject(o))
        return MAX_ERR_INVALID_PTR;
    t_symbol *kind = object_classname(o);
    std::string key = std::string("adornment:") + (kind ? kind->s_name : "");
    return class_extra_store(c, gensym(key.c_str()), o);
}

void *class_adornment_get(t_class *c, t_symbol *classname) {
    if (!c || !classname)
        return nullptr;
    std::string key = std::string("adornment:") + classname->s_name;
    return maxhost::classExtraFind(c, gensym(key.c_str()));
}

// A new class under dst_classname in dst_name_space with the source's constructor, free
// function, size, forms, methods and attributes (the same attribute objects); the two go their
// own ways from then on. MAX_ERR_GENERIC when there is no such source, or the name is taken.
t_max_err class_copy(t_symbol *src_name_space, t_symbol *src_classname, t_symbol *dst_name_space,
                     t_symbol *dst_classname) {
    if (!src_name_space || !src_classname || !dst_name_space || !dst_classname)
        return MAX_ERR_INVALID_PTR;
    t_class *src = class_findbyname(src_name_space, src_classname);
    if (!src || class_findbyname(dst_name_space, dst_classname))
        return MAX_ERR_GENERIC;
    maxhost_class_data *from = src->c_data;
    t_class *copy = maxhost::makeClass(dst_classname->s_name, from->newfn, from->freefn, from->size,
                                       src->c_menufun, from->newforms);
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    copy->c_flags = src->c_flags & ~static_cast<long>(CLASS_FLAG_REGISTERED | CLASS_FLAG_BOX);
    copy->c_superclass = src->c_superclass;
    t_max_err err = MAX_ERR_NONE;
    from->methods.forEach([&](const maxhost::MethodEntry &entry) {
        if (err == MAX_ERR_NONE)
            err = maxhost::addMethod(copy, entry.fn, entry.key->s_name, entry.forms());
    });
    for (std::size_t i = 0; err == MAX_ERR_NONE && i < from->attributes.order.size(); ++i)
        if (from->attributes.order[i])
            err = class_addattr(copy, from->attributes.order[i]);
    return err == MAX_ERR_NONE ? class_register(dst_name_space, copy) : err;
}

// Max no longer does anything here; neither does this host (the record is the external's).
void object_zero(t_object *x) {
    (void)x;
}

} // extern "C"
