// The registry of signal objects and signal outlets, and the flag that the signal graph
// changed. Everything here runs on the main thread, between vectors (or, for a change made
// by a perform routine, during one: the runner then stops that vector's chain).
#include "dsp/signal_graph.h"

#include "dsp/signal_passages.h"

#include "dsp/signal_probes.h"
#include "objects/object_model.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace maxhost {

bool signalGraphChanged = true;

namespace {

struct Registry {
    std::unordered_map<const t_object *, SignalObjectRecord> objects;
    // The records in the order they were set up; a removed one leaves a hole (null) until the
    // holes are half the vector, so that the chain reads the order without sorting.
    std::vector<SignalObjectRecord *> order;
    size_t holes = 0;
    std::unordered_map<const maxhost::OutletObject *, SignalOutletKind> outlets;
    std::unordered_set<const t_class *> classes;
    // The class of every signal object set up so far (classes are never freed).
    std::unordered_set<const t_class *> objectClasses;
    unsigned long nextSerial = 0;
    unsigned long removed = 0;
};

Registry &registry() {
    static Registry *r = new Registry; // never destroyed: objects may be freed at exit
    return *r;
}

} // namespace

SignalObjectRecord *addSignalObject(t_pxobject *x) {
    Registry &r = registry();
    auto [it, fresh] = r.objects.try_emplace(&x->z_ob);
    if (fresh) {
        SignalObjectRecord &rec = it->second;
        rec.x = x;
        rec.serial = r.nextSerial++;
        rec.cls = classOf(&x->z_ob);
        r.objectClasses.insert(rec.cls);
        // Outlets made before dsp_setup: the later ones are noted as they come.
        for (maxhost::OutletObject *o : hostOf(&x->z_ob)->outlets) {
            auto kind = r.outlets.find(o);
            if (kind != r.outlets.end())
                rec.signalOutlets.push_back({o, kind->second});
        }
        it->second.place = r.order.size();
        try {
            r.order.push_back(&it->second);
        } catch (...) {
            r.objects.erase(it);
            throw;
        }
    }
    signalGraphChanged = true;
    return &it->second;
}

void removeSignalObject(const t_object *x) {
    Registry &r = registry();
    auto it = r.objects.find(x);
    if (it == r.objects.end())
        return;
    r.order[it->second.place] = nullptr;
    r.objects.erase(it);
    ++r.removed;
    signalGraphChanged = true;
    if (++r.holes * 2 > r.order.size()) {
        r.order.erase(std::remove(r.order.begin(), r.order.end(), nullptr), r.order.end());
        for (size_t i = 0; i < r.order.size(); ++i)
            r.order[i]->place = i;
        r.holes = 0;
    }
}

void noteSignalClass(t_class *c) {
    registry().classes.insert(c);
}

bool isSignalClass(const t_class *c) {
    return registry().classes.count(c) != 0;
}

bool someSignalObjectClassHas(t_symbol *message) {
    for (const t_class *c : registry().objectClasses)
        if (c && c->c_data && c->c_data->methods.find(message))
            return true;
    return false;
}

std::vector<SignalObjectRecord *> signalObjectsInOrder() {
    std::vector<SignalObjectRecord *> out;
    out.reserve(registry().objects.size());
    for (SignalObjectRecord *r : registry().order)
        if (r)
            out.push_back(r);
    return out;
}

unsigned long signalObjectsRemoved() {
    return registry().removed;
}

const std::vector<SignalObjectRecord *> &signalObjectOrder() {
    return registry().order;
}

SignalObjectRecord *signalObjectOf(const t_object *x) {
    auto &objects = registry().objects;
    auto it = objects.find(x);
    return it == objects.end() ? nullptr : &it->second;
}

char signalOutletKind(const maxhost::OutletObject *o) {
    auto &outlets = registry().outlets;
    auto it = outlets.find(o);
    return it == outlets.end() ? 0 : static_cast<char>(it->second);
}

void markSignalGraphChanged() {
    signalGraphChanged = true;
}

bool takeSignalGraphChange() {
    const bool was = signalGraphChanged;
    signalGraphChanged = false;
    return was;
}

void noteOutletMade(maxhost::OutletObject *o, const char *type) {
    if (!type)
        return;
    SignalOutletKind kind;
    if (std::strcmp(type, "signal") == 0)
        kind = SignalOutletKind::Signal;
    else if (std::strcmp(type, "multichannelsignal") == 0)
        kind = SignalOutletKind::Multichannel;
    else
        return;
    registry().outlets[o] = kind;
    if (SignalObjectRecord *r = signalObjectOf(o->owner))
        r->signalOutlets.push_back({o, kind});
    signalGraphChanged = true;
}

void forgetOutlet(maxhost::OutletObject *o) {
    if (registry().outlets.erase(o)) {
        if (SignalObjectRecord *r = signalObjectOf(o->owner)) {
            auto &list = r->signalOutlets;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [o](const auto &entry) { return entry.first == o; }),
                       list.end());
        }
        forgetProbesOf(o);
        signalGraphChanged = true;
    } else if (watchOf(o))
        forgetProbesOf(o); // a subpatcher's outlet, probed through its passage
    forgetPassagesTo(o);
}

void noteCordChanged(const maxhost::OutletObject *o) {
    if (signalOutletKind(o) || isPassageOutlet(o))
        signalGraphChanged = true;
}

void forgetSignalObject(t_object *x) {
    forgetPassagesOf(x);
    if (signalObjectOf(x)) {
        // Its free method did not call dsp_free: the proxies go with the object's host state.
        removeSignalObject(x);
    }
}

} // namespace maxhost
