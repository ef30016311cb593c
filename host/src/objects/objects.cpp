// Objects: which objects live, what their class is, and the count of those made and freed.
// Making and freeing them is the top room's (lifetime/object_lifetime.cpp).
#include "objects/live_object_set.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include "maxhost/host.h"

namespace {

long liveObjects = 0;
// Every object the host made and has not freed: object_free checks a pointer here before it
// reads anything behind it, so freeing twice is reported instead of freeing freed memory.
maxhost::LiveObjectSet &liveSet() {
    static auto *set = new maxhost::LiveObjectSet; // outlives static destructors
    return *set;
}

} // namespace

namespace maxhost {
unsigned long objectsFreed = 0;
bool isLiveObject(const void *p) {
    return liveSet().contains(p);
}
void noteObjectMade(t_object *x) {
    liveSet().insert(x);
    ++liveObjects;
}
void noteObjectGone(t_object *x) {
    liveSet().erase(x);
    ++objectsFreed;
    --liveObjects;
}
void forgetAnythingAlias(t_object *x) {
    maxhost::ObjectState *h = x ? hostOf(x) : nullptr;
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
} // namespace maxhost

extern "C" {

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

long maxhost_live_object_count(void) {
    return liveObjects;
}

} // extern "C"
