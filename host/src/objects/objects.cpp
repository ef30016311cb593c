// Objects: allocation with default attribute values, references, release, box names.
#include "attributes/attribute_values.h"
#include "patcher/box_attribute_record.h"
#include "messages/cord_index.h"
#include "dsp/signal_graph.h"
#include "objects/live_object_set.h"
#include "objects/object_model.h"
#include "time/scheduler_internal.h"

#include "maxhost/host.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

namespace {

long liveObjects = 0;
// Every object the host made and has not freed: object_free checks a pointer here before it
// reads anything behind it, so freeing twice is reported instead of freeing freed memory.
maxhost::LiveObjectSet &liveSet() {
    static auto *set = new maxhost::LiveObjectSet; // outlives static destructors
    return *set;
}
bool pendingNameSet = false;
std::string pendingName;

// The "default" attribute-attribute of every class attribute, applied to a new instance.
// Attributes with a setter get it through the setter, as a value set by message would.
// False when memory ran out on the way: the instance would start with attributes unset.
bool applyDefaults(t_object *x) {
    t_symbol *defaultSym = gensym("default");
    for (t_object *attr : maxhost::classOf(x)->c_data->attributes.order) {
        long ac = 0;
        t_atom *av = nullptr;
        const t_max_err err = object_attr_getvalueof(attr, defaultSym, &ac, &av);
        if (err == MAX_ERR_OUT_OF_MEM)
            return false;
        if (err != MAX_ERR_NONE)
            continue;
        const t_max_err written =
            ac > 0 && av ? maxhost::writeAttributeValue(x, attr, ac, av) : t_max_err(MAX_ERR_NONE);
        sysmem_freeptr(av);
        if (written == MAX_ERR_OUT_OF_MEM)
            return false;
    }
    return true;
}

void releaseHostState(t_object *x) {
    maxhost_object *h = maxhost::hostOf(x);
    // Proxies the free function left alive would hand messages to a freed owner: they go with
    // it (a later object_free of one is then reported as freeing twice).
    std::vector<maxhost_proxy *> proxies;
    if (h->extras)
        proxies.swap(h->extras->proxies);
    for (maxhost_proxy *p : proxies) {
        p->owner = nullptr;
        object_free(&p->ob);
    }
    // Cords into this object go first, so no outlet can reach it once it is gone.
    maxhost::removeIncomingCords(x);
    std::vector<maxhost_outlet *> outlets;
    outlets.swap(h->outlets);
    for (maxhost_outlet *o : outlets)
        object_free(&o->ob);
    x->o_outlet = nullptr;
    for (t_object *attr : h->attributes.order)
        if (attr)
            object_free(attr);
    h->attributes.clear();
    delete h->boxRecord;
    delete h;
    x->o_messlist = nullptr;
    x->o_magic = 0;
}

} // namespace

namespace maxhost {
void countObjectBorn() {
    ++liveObjects;
}
void countObjectDied() {
    --liveObjects;
}
bool isLiveObject(const void *p) {
    return liveSet().contains(p);
}
void forgetAnythingAlias(t_object *x) {
    maxhost_object *h = x ? hostOf(x) : nullptr;
    if (!h)
        return;
    const MethodEntry *alias = &h->anythingAlias;
    h->lastMethod.compare_exchange_strong(alias, nullptr, std::memory_order_relaxed);
    __atomic_store_n(&h->anythingAlias.key, nullptr, __ATOMIC_RELAXED);
}
// Rare (a class is mostly complete before its first object is made), so a walk of every live
// object is fine here.
void forgetAnythingAliases(t_class *c) {
    if (!c || !c->c_data || !c->c_data->anythingAliased.load(std::memory_order_relaxed))
        return;
    liveSet().forEach([c](void *p) {
        auto *x = static_cast<t_object *>(p);
        if (classOf(x) == c)
            forgetAnythingAlias(x);
    });
}
unsigned long objectsFreed = 0;
} // namespace maxhost

extern "C" {

// A zero-filled record of the class's size; NULL when memory runs out. An object of a "box"
// class made while a pending box name is set takes that name (the first such object only).
void *object_alloc(t_class *c) {
    if (!c)
        return nullptr;
    if (maxhost::allocationShouldFail())
        return nullptr;
    // A class smaller than the object header still gets a whole header.
    const size_t size = std::max(static_cast<size_t>(c->c_data->size), sizeof(t_object));
    auto *x = static_cast<t_object *>(std::calloc(1, size));
    if (!x)
        return nullptr;
    auto *h = new (std::nothrow) maxhost_object;
    if (!h) {
        std::free(x);
        return nullptr;
    }
    try {
        liveSet().insert(x);
    } catch (const std::bad_alloc &) {
        delete h;
        std::free(x);
        return nullptr;
    }
    h->cls = c;
    h->methods = &c->c_data->methods;
    x->o_messlist = reinterpret_cast<t_messlist *>(h);
    x->o_magic = MAGIC;
    maxhost::countObjectBorn();
    if (pendingNameSet && c->c_data->nameSpace == gensym("box")) {
        maxhost::hostOf(x)->hasBox = true;
        maxhost::hostOf(x)->boxname = pendingName;
        pendingNameSet = false;
    }
    if (!applyDefaults(x)) {
        // Not an instance yet: the class's free function never sees it.
        releaseHostState(x);
        liveSet().erase(x);
        ++maxhost::objectsFreed;
        std::free(x);
        maxhost::countObjectDied();
        return nullptr;
    }
    return x;
}

t_max_err object_retain(t_object *x) {
    if (!maxhost::isLiveObject(x) || !maxhost::hostOf(x))
        return MAX_ERR_INVALID_PTR;
    ++maxhost::hostOf(x)->refcount;
    return MAX_ERR_NONE;
}

t_max_err object_free(void *p) {
    if (!p)
        return MAX_ERR_INVALID_PTR;
    if (!maxhost::isLiveObject(p)) {
        object_error(nullptr, "object_free: no object there: freed already, or never made");
        return MAX_ERR_INVALID_PTR;
    }
    auto *x = static_cast<t_object *>(p);
    maxhost_object *h = maxhost::hostOf(x);
    // Freed from within its own free function (or while its host state goes): the first
    // call finishes the job.
    if (!h || h->refcount <= 0) {
        object_error(x, "object_free: freed again while it is being freed");
        return MAX_ERR_INVALID_PTR;
    }
    if (--h->refcount > 0)
        return MAX_ERR_NONE;
    maxhost::forgetRegistrations(x);
    if (method freefn = h->cls->c_data->freefn)
        reinterpret_cast<void (*)(void *)>(freefn)(x);
    // A signal object whose free method did not call dsp_free leaves the chain all the same.
    maxhost::forgetSignalObject(x);
    // What its free method left set for it would call a freed object.
    maxhost::forgetOwner(x);
    releaseHostState(x);
    liveSet().erase(x);
    ++maxhost::objectsFreed;
    std::free(x);
    maxhost::countObjectDied();
    return MAX_ERR_NONE;
}

t_max_err object_release(t_object *x) {
    return object_free(x);
}

void freeobject(void *op) {
    object_free(op);
}

t_symbol *object_classname(void *x) {
    auto *o = static_cast<t_object *>(x);
    return o && maxhost::classOf(o) ? maxhost::classOf(o)->c_sym : gensym("");
}

t_class *object_class(void *x) {
    auto *o = static_cast<t_object *>(x);
    return o ? maxhost::classOf(o) : nullptr;
}

method object_getmethod(void *x, t_symbol *s) {
    t_class *c = object_class(x);
    if (!c || !s)
        return nullptr;
    const maxhost::MethodEntry *m = c->c_data->methods.find(s);
    return m ? m->fn : nullptr;
}

void maxhost_set_boxname(t_object *x, const char *name) {
    if (!x || !maxhost::hostOf(x))
        return;
    maxhost::settleBoxVarname(*maxhost::hostOf(x)); // a varname that follows the old name keeps it
    maxhost::hostOf(x)->hasBox = name != nullptr;
    maxhost::hostOf(x)->boxname = name ? name : "";
}

const char *maxhost_boxname(t_object *x) {
    if (!x || !maxhost::hostOf(x) || !maxhost::hostOf(x)->hasBox)
        return nullptr;
    return maxhost::hostOf(x)->boxname.c_str();
}

void maxhost_set_pending_boxname(const char *name) {
    pendingNameSet = name != nullptr;
    pendingName = name ? name : "";
}

long maxhost_live_object_count(void) {
    return liveObjects;
}

} // extern "C"
