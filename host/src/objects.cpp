// Objects: allocation with default attribute values, references, release, box names.
#include "attribute_values.h"
#include "object_model.h"

#include "maxhost/host.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {

long liveObjects = 0;
bool pendingNameSet = false;
std::string pendingName;

// The "default" attribute-attribute of every class attribute, applied to a new instance.
// Attributes with a setter get it through the setter, as a value set by message would.
// False when memory ran out on the way: the instance would start with attributes unset.
bool applyDefaults(t_object *x) {
    t_symbol *defaultSym = gensym("default");
    for (t_object *attr : x->o_class->c_data->attributes.order) {
        long ac = 0;
        t_atom *av = nullptr;
        const t_max_err err = object_attr_getvalueof(attr, defaultSym, &ac, &av);
        if (err == MAX_ERR_OUT_OF_MEM) return false;
        if (err != MAX_ERR_NONE) continue;
        const t_max_err written = ac > 0 && av ? maxhost::writeAttributeValue(x, attr, ac, av) : t_max_err(MAX_ERR_NONE);
        sysmem_freeptr(av);
        if (written == MAX_ERR_OUT_OF_MEM) return false;
    }
    return true;
}

void releaseHostState(t_object *x) {
    maxhost_object *h = x->o_host;
    // Cords into this object go first, so no outlet can reach it once it is gone.
    while (!h->incoming.empty()) {
        maxhost_outlet *o = h->incoming.back();
        h->incoming.pop_back();
        auto &cords = *o->cords;
        for (size_t i = 0; i < cords.size();)
            if (cords[i].dst == x) cords.erase(cords.begin() + static_cast<long>(i));
            else ++i;
    }
    std::vector<maxhost_outlet *> outlets;
    outlets.swap(h->outlets);
    for (maxhost_outlet *o : outlets) object_free(&o->ob);
    for (t_object *attr : h->attributes.order) object_free(attr);
    h->attributes.order.clear();
    h->attributes.byName.clear();
    delete h;
    x->o_host = nullptr;
}

} // namespace

namespace maxhost {
void countObjectBorn() { ++liveObjects; }
void countObjectDied() { --liveObjects; }
} // namespace maxhost

extern "C" {

// A zero-filled record of the class's size; NULL when memory runs out. An object of a "box"
// class made while a pending box name is set takes that name (the first such object only).
void *object_alloc(t_class *c) {
    if (!c) return nullptr;
    if (maxhost::allocationShouldFail()) return nullptr;
    auto *x = static_cast<t_object *>(std::calloc(1, static_cast<size_t>(c->c_data->size)));
    if (!x) return nullptr;
    x->o_class = c;
    x->o_host = new (std::nothrow) maxhost_object;
    if (!x->o_host) {
        std::free(x);
        return nullptr;
    }
    maxhost::countObjectBorn();
    if (pendingNameSet && c->c_data->nameSpace == gensym("box")) {
        x->o_host->hasBox = true;
        x->o_host->boxname = pendingName;
        pendingNameSet = false;
    }
    if (!applyDefaults(x)) {
        // Not an instance yet: the class's free function never sees it.
        releaseHostState(x);
        std::free(x);
        maxhost::countObjectDied();
        return nullptr;
    }
    return x;
}

t_max_err object_retain(t_object *x) {
    if (!x || !x->o_host) return MAX_ERR_INVALID_PTR;
    ++x->o_host->refcount;
    return MAX_ERR_NONE;
}

t_max_err object_free(void *p) {
    auto *x = static_cast<t_object *>(p);
    if (!x || !x->o_host) return MAX_ERR_INVALID_PTR;
    if (--x->o_host->refcount > 0) return MAX_ERR_NONE;
    if (method freefn = x->o_class->c_data->freefn) reinterpret_cast<void (*)(void *)>(freefn)(x);
    releaseHostState(x);
    std::free(x);
    maxhost::countObjectDied();
    return MAX_ERR_NONE;
}

t_max_err object_release(t_object *x) { return object_free(x); }

t_symbol *object_classname(void *x) {
    auto *o = static_cast<t_object *>(x);
    return o && o->o_class ? o->o_class->c_sym : gensym("");
}

t_class *object_class(void *x) {
    auto *o = static_cast<t_object *>(x);
    return o ? o->o_class : nullptr;
}

method object_getmethod(void *x, t_symbol *s) {
    t_class *c = object_class(x);
    if (!c || !s) return nullptr;
    const maxhost::MethodEntry *m = c->c_data->methods.find(s);
    return m ? m->fn : nullptr;
}

void maxhost_set_boxname(t_object *x, const char *name) {
    if (!x || !x->o_host) return;
    x->o_host->hasBox = name != nullptr;
    x->o_host->boxname = name ? name : "";
}

const char *maxhost_boxname(t_object *x) {
    if (!x || !x->o_host || !x->o_host->hasBox) return nullptr;
    return x->o_host->boxname.c_str();
}

void maxhost_set_pending_boxname(const char *name) {
    pendingNameSet = name != nullptr;
    pendingName = name ? name : "";
}

long maxhost_live_object_count(void) { return liveObjects; }

} // extern "C"
