// Inlets beyond the left one: proxies (any message, the inlet number written where the owner
// asked) and typed inlets (intin, floatin: a number calls the owner's "inN" or "ftN").
#include "messages/delivery.h"
#include "messages/delivery_chain.h"
#include "objects/object_model.h"
#include "objects/objects.h"

#include "maxhost/host.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace maxhost {

namespace {

void *proxyNew() {
    return nullptr;
}

// Freeing a proxy takes it off its owner; the inlet number stays counted, so the inlets to its
// right keep their numbers, as the box keeps its inlets.
void proxyFree(maxhost::ProxyObject *p) {
    if (!p->owner)
        return;
    if (maxhost::ObjectState *h = hostOf(p->owner); h && h->extras) {
        auto &list = h->extras->proxies;
        list.erase(std::remove(list.begin(), list.end(), p), list.end());
        try {
            h->extras->freedProxyInlets.push_back(p->id);
        } catch (const std::bad_alloc &) {
            // Not remembered: a message to that inlet then reaches the owner without a proxy.
        }
    }
    p->owner = nullptr;
}

void widenInlets(t_object *x, long index) {
    maxhost::ObjectState *h = hostOf(x);
    if (index + 1 > h->inlets)
        h->inlets = index + 1;
}

char typedInletKind(const maxhost::ObjectState *h, long inlet) {
    for (const auto &t : h->extrasOrNone().typedInlets)
        if (t.first == inlet)
            return t.second;
    return 0;
}

// A typed inlet takes numbers only: an int or a float (the first atom of a list) calls
// "inN" with a long or "ftN" with a double.
t_max_err deliverTyped(t_object *x, long inlet, char kind, t_symbol *s, long ac, t_atom *av) {
    const bool number = ac >= 1 && (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT);
    const bool numeric = s == gensym("int") || s == gensym("float") || s == gensym("list");
    if (!number || !numeric) {
        object_error(x, "inlet %ld: expected %s but got %s", inlet, kind == 'i' ? "int" : "float",
                     s->s_name);
        return MAX_ERR_GENERIC;
    }
    char name[32];
    std::snprintf(name, sizeof name, "%s%ld", kind == 'i' ? "in" : "ft", inlet);
    t_atom a = av[0];
    if (kind == 'i')
        atom_setlong(&a, atom_getlong(&av[0]));
    else
        atom_setfloat(&a, atom_getfloat(&av[0]));
    return dispatch(x, gensym(name), 1, &a, true, true);
}

t_class *proxyClass() {
    static t_class *c = [] {
        t_class *k = class_new("proxy", reinterpret_cast<method>(proxyNew),
                               reinterpret_cast<method>(proxyFree), sizeof(maxhost::ProxyObject),
                               nullptr, 0);
        class_register(gensym("nobox"), k);
        return k;
    }();
    return c;
}

} // namespace

bool deliverToInlet(t_object *x, long inlet, t_symbol *s, long ac, t_atom *av, t_max_err *err) {
    maxhost::ObjectState *h = hostOf(x);
    if (inlet <= 0)
        return false;
    if (char kind = typedInletKind(h, inlet)) {
        *err = deliverTyped(x, inlet, kind, s, ac, av);
        return true;
    }
    bool proxied = false;
    long *stuffloc = nullptr;
    const maxhost::ObjectExtras &extras = h->extrasOrNone();
    for (maxhost::ProxyObject *p : extras.proxies)
        if (p->id == inlet) {
            proxied = true;
            if (p->stuffloc && !stuffloc)
                stuffloc = p->stuffloc;
        }
    if (stuffloc) {
        // The number is in the owner's field for this message only: a later message to the left
        // inlet must read 0 there, as the idiom of asking which inlet spoke expects. The value
        // before is put back (0 outside any message), so a message to another proxy sent from
        // inside this one leaves this message's number behind it.
        const long before = *stuffloc;
        *stuffloc = inlet;
        const unsigned long freedBefore = objectsFreed;
        *err = dispatch(x, s, ac, av, true, true);
        if (objectsFreed == freedBefore || isLiveObject(x))
            *stuffloc = before;
        return true;
    }
    // The box keeps the inlet, but nothing is behind it any more: the message goes nowhere.
    if (!proxied && std::find(extras.freedProxyInlets.begin(), extras.freedProxyInlets.end(),
                              inlet) != extras.freedProxyInlets.end()) {
        object_error(x, "inlet %ld: its proxy has been freed, %s dropped", inlet, s->s_name);
        *err = MAX_ERR_GENERIC;
        return true;
    }
    return false;
}

} // namespace maxhost

extern "C" {

// A proxy of its own, for the owner's free method to object_free.
void *proxy_new(void *x, long id, long *stuffloc) {
    auto *o = static_cast<t_object *>(x);
    if (!maxhost::isLiveObject(o) || !maxhost::hostOf(o) || id < 1)
        return nullptr;
    auto *p = static_cast<maxhost::ProxyObject *>(object_alloc(maxhost::proxyClass()));
    if (!p)
        return nullptr;
    p->owner = o;
    p->id = id;
    p->stuffloc = stuffloc;
    try {
        maxhost::hostOf(o)->more().proxies.push_back(p);
    } catch (const std::bad_alloc &) {
        p->owner = nullptr;
        object_free(&p->ob);
        return nullptr;
    }
    maxhost::widenInlets(o, id);
    return p;
}

long proxy_getinlet(t_object *master) {
    // The object of the innermost delivery is live: asked from its own method, as nearly every
    // call is, the answer needs no search of the live objects.
    const maxhost::ChainState &c = maxhost::chain;
    if (master && c.depth > 0 && c.depth <= maxhost::kCountFrom && c.prefix[c.depth - 1] == master)
        return maxhost::hostOf(master)->currentInlet;
    return maxhost::isLiveObject(master) && maxhost::hostOf(master)
               ? maxhost::hostOf(master)->currentInlet
               : 0;
}

// Typed inlets belong to their owner and go with it; the pointer is the owner's (nothing for
// the external to free), as the number is all a typed inlet has.
static void *typedInlet(void *x, short n, char kind) {
    auto *o = static_cast<t_object *>(x);
    if (!maxhost::isLiveObject(o) || !maxhost::hostOf(o))
        return nullptr;
    if (n < 1 || n > 9) {
        object_error(o, "%s %d: typed inlets are numbered 1 to 9",
                     kind == 'i' ? "intin" : "floatin", n);
        return nullptr;
    }
    try {
        maxhost::hostOf(o)->more().typedInlets.emplace_back(static_cast<long>(n), kind);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    maxhost::widenInlets(o, n);
    return o;
}

void stdinletinfo(t_object *s, void *b, long a, char *t) {
    (void)s;
    (void)b;
    if (t)
        *t = a != 0 ? 1 : 0;
}

void *intin(void *x, short n) {
    return typedInlet(x, n, 'i');
}
void *floatin(void *x, short n) {
    return typedInlet(x, n, 'f');
}

} // extern "C"
