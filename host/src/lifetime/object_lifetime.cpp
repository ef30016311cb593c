// The life of a host object: object_alloc (its default attribute values, a pending box name),
// its references, and the one teardown, object_free. The teardown reaches into every room
// whose records an object holds (registrations, clocks and queued calls, proxies, cords,
// outlets, attributes, the box record), which is why this file is the top of the house and
// no other room needs to know how an object goes.
#include "attributes/attribute_values.h"
#include "attributes/attributes.h"
#include "attributes/box_attribute_record.h"
#include "lifetime/box_names.h"
#include "dsp/signal_graph.h"
#include "messages/cord_index.h"
#include "objects/object_model.h"
#include "objects/obex.h"
#include "objects/objects.h"
#include "objects/registration.h"
#include "objects/subclasses.h"
#include "patching/patching.h"
#include "system/memory.h"
#include "time/scheduler_internal.h"

#include "maxhost/host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

maxhost_free_fn freeSink = nullptr;
void *freeSinkContext = nullptr;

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

// The host's record of an object comes after one messlist entry whose m_sym holds the class:
// where the platform's ob_class macro (o_messlist[-1].m_sym) reads it in an external compiled
// with the platform's headers.
constexpr size_t kClassSlot = sizeof(t_messlist);
static_assert(kClassSlot % alignof(maxhost::ObjectState) == 0, "the record stays aligned");

maxhost::ObjectState *newHostState(t_class *c) {
    void *block = ::operator new(kClassSlot + sizeof(maxhost::ObjectState), std::nothrow);
    if (!block)
        return nullptr;
    auto *slot = static_cast<t_messlist *>(block);
    std::memset(slot, 0, sizeof *slot);
    slot->m_sym = reinterpret_cast<t_symbol *>(c);
    return new (static_cast<char *>(block) + kClassSlot) maxhost::ObjectState;
}

void deleteHostState(maxhost::ObjectState *h) {
    h->~ObjectState();
    ::operator delete(reinterpret_cast<char *>(h) - kClassSlot);
}

void releaseHostState(t_object *x) {
    maxhost::leavePatcher(x); // a place taken while its creation function ran
    maxhost::ObjectState *h = maxhost::hostOf(x);
    // Proxies the free function left alive would hand messages to a freed owner: they go with
    // it (a later object_free of one is then reported as freeing twice).
    std::vector<maxhost::ProxyObject *> proxies;
    if (h->extras)
        proxies.swap(h->extras->proxies);
    // What the obex owns goes with it (object_obex_storeflags).
    if (h->extras)
        maxhost::freeOwnedObex(*h->extras);
    maxhost::dropObjectStickies(x);
    for (maxhost::ProxyObject *p : proxies) {
        p->owner = nullptr;
        object_free(&p->ob);
    }
    error_unsubscribe(x); // errors posted later are not sent to a freed object
    // Cords into this object go first, so no outlet can reach it once it is gone.
    maxhost::removeIncomingCords(x);
    std::vector<maxhost::OutletObject *> outlets;
    outlets.swap(h->outlets);
    for (maxhost::OutletObject *o : outlets)
        object_free(&o->ob);
    x->o_outlet = nullptr;
    for (t_object *attr : h->attributes.order)
        if (attr)
            object_free(attr);
    h->attributes.clear();
    delete h->boxRecord;
    deleteHostState(h);
    x->o_messlist = nullptr;
    x->o_magic = 0;
}

} // namespace

extern "C" {

// A zero-filled record of the class's size; NULL when memory runs out. An object of a "box"
// class made while a pending box name is set takes that name (the first such object only).
void *object_alloc(t_class *c) {
    if (!c)
        return nullptr;
    if (maxhost::allocationShouldFail())
        return nullptr;
    // A superclass's constructor run by class_super_construct makes the subclass's record.
    c = maxhost::classToAllocate(c);
    // A class smaller than the object header still gets a whole header.
    const size_t size = std::max(static_cast<size_t>(c->c_data->size), sizeof(t_object));
    auto *x = static_cast<t_object *>(std::calloc(1, size));
    if (!x)
        return nullptr;
    maxhost::ObjectState *h = newHostState(c);
    if (!h) {
        std::free(x);
        return nullptr;
    }
    try {
        maxhost::noteObjectMade(x);
    } catch (const std::bad_alloc &) {
        deleteHostState(h);
        std::free(x);
        return nullptr;
    }
    h->cls = c;
    h->methods = &c->c_data->methods;
    x->o_messlist = reinterpret_cast<t_messlist *>(h);
    x->o_magic = MAGIC;
    maxhost::takePendingBoxName(x);
    if (!applyDefaults(x)) {
        // Not an instance yet: the class's free function never sees it.
        releaseHostState(x);
        maxhost::noteObjectGone(x);
        std::free(x);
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

void maxhost_set_free_sink(maxhost_free_fn fn, void *ctx) {
    freeSink = fn;
    freeSinkContext = ctx;
}

t_max_err object_free(void *p) {
    if (!p)
        return MAX_ERR_INVALID_PTR;
    if (!maxhost::isLiveObject(p)) {
        object_error(nullptr, "object_free: no object there: freed already, or never made");
        return MAX_ERR_INVALID_PTR;
    }
    auto *x = static_cast<t_object *>(p);
    maxhost::ObjectState *h = maxhost::hostOf(x);
    // Freed from within its own free function (or while its host state goes): the first
    // call finishes the job.
    if (!h || h->refcount <= 0) {
        object_error(x, "object_free: freed again while it is being freed");
        return MAX_ERR_INVALID_PTR;
    }
    if (--h->refcount > 0)
        return MAX_ERR_NONE;
    maxhost::forgetRegistrations(x);
    // Out of its patcher first, its cords with it, as deleting a box in Max does; the free
    // method then runs on an object that no patcher walk can reach.
    maxhost::leavePatcher(x);
    if (method freefn = h->cls->c_data->freefn)
        reinterpret_cast<void (*)(void *)>(freefn)(x);
    // A signal object whose free method did not call dsp_free leaves the chain all the same.
    maxhost::forgetSignalObject(x);
    // What its free method left set for it would call a freed object.
    maxhost::forgetOwner(x);
    // The program that holds names of objects hears of every free, one an object makes of
    // itself included, so that no name of its points at freed memory.
    if (freeSink)
        freeSink(freeSinkContext, x);
    releaseHostState(x);
    maxhost::noteObjectGone(x);
    std::free(x);
    return MAX_ERR_NONE;
}

t_max_err object_release(t_object *x) {
    return object_free(x);
}

void freeobject(void *op) {
    object_free(op);
}

} // extern "C"
