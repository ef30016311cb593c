// Outlets and patch cords: each message is reported to the output sink, then delivered
// synchronously to every connected inlet in the order the cords were made.
#include "dsp/signal_graph.h"
#include "messages/cord_index.h"
#include "messages/delivery.h"
#include "objects/object_model.h"

#include "maxhost/host.h"

#include <new>

namespace maxhost {

namespace {

// The selectors of the typed outlet calls, interned once rather than looked up per message.
t_symbol *const symBang = gensym("bang");
t_symbol *const symInt = gensym("int");
t_symbol *const symFloat = gensym("float");
t_symbol *const symList = gensym("list");

maxhost_outlet_fn sink = nullptr;
void *sinkContext = nullptr;

void *outletNew() {
    return nullptr;
}

void outletFree(maxhost::OutletObject *o) {
    maxhost::forgetOutlet(o);
    if (!o->cords)
        return;
    removeOutletCords(o);
    using Cords = std::vector<maxhost::CordTarget>;
    o->cords->~Cords();
    o->cords = nullptr;
}

// The outlet class once made, read by every send without the guard of outletClass()'s
// local static; null before the first outlet, when nothing can be one.
t_class *madeOutletClass = nullptr;

maxhost::OutletObject *asOutlet(void *o) {
    auto *x = static_cast<t_object *>(o);
    if (!x || !madeOutletClass || maxhost::classOf(x) != madeOutletClass)
        return nullptr;
    return reinterpret_cast<maxhost::OutletObject *>(x);
}

void renumber(maxhost::ObjectState *h) {
    for (size_t i = 0; i < h->outlets.size(); ++i)
        h->outlets[i]->index = static_cast<long>(i);
}

void *send(void *outlet, t_symbol *s, long ac, const t_atom *av) {
    maxhost::OutletObject *o = asOutlet(outlet);
    if (!o || !s)
        return nullptr;
    if (ac < 0)
        ac = 0;
    // Atoms counted but not given: neither the output sink nor a receiver may read them.
    if (ac > 0 && !av) {
        object_error(o->owner, "outlet %ld: %s with %ld atoms and no atoms given, not sent",
                     o->index, s->s_name, ac);
        return nullptr;
    }
    if (sink)
        sink(sinkContext, o->owner, o->index, s, ac, av);
    // Indexing (not iterators) because a receiver may add or remove cords of this outlet; a
    // removed one leaves a hole until the walk is over.
    auto &cords = *o->cords;
    beginWalk(o);
    for (size_t i = 0; i < cords.size(); ++i) {
        maxhost::CordTarget c = cords[i];
        if (c.dst)
            sendAlongCord(c.dst, c.inlet, s, ac, const_cast<t_atom *>(av));
    }
    endWalk(o);
    return nullptr;
}

t_class *outletClass() {
    static t_class *c = [] {
        t_class *k = class_new("outlet", reinterpret_cast<method>(outletNew),
                               reinterpret_cast<method>(outletFree), sizeof(maxhost::OutletObject),
                               nullptr, 0);
        class_register(gensym("nobox"), k);
        madeOutletClass = k;
        return k;
    }();
    return c;
}

} // namespace

} // namespace maxhost

using maxhost::asOutlet;

extern "C" {

void maxhost_set_outlet_sink(maxhost_outlet_fn fn, void *ctx) {
    maxhost::sink = fn;
    maxhost::sinkContext = ctx;
}

// The type text is not enforced: every outlet sends any message. "signal" and
// "multichannelsignal" make the outlet a signal outlet for the chain.
void *outlet_new(void *x, const char *s) {
    auto *owner = static_cast<t_object *>(x);
    if (!owner || !maxhost::hostOf(owner))
        return nullptr;
    auto *o = static_cast<maxhost::OutletObject *>(object_alloc(maxhost::outletClass()));
    if (!o)
        return nullptr;
    o->owner = owner;
    o->cords = new (o->cordStore) std::vector<maxhost::CordTarget>;
    try {
        auto &outlets = maxhost::hostOf(owner)->outlets;
        outlets.insert(outlets.begin(), o);
    } catch (const std::bad_alloc &) {
        object_free(&o->ob);
        return nullptr;
    }
    maxhost::renumber(maxhost::hostOf(owner));
    owner->o_outlet = maxhost::hostOf(owner)->outlets.front();
    maxhost::noteOutletMade(o, s);
    return o;
}

// Typed outlets are outlets like any other here: what an external sends through them is what
// leaves, so the type only documents the intent.
void *bangout(void *x) {
    return outlet_new(x, "bang");
}
void *intout(void *x) {
    return outlet_new(x, "int");
}
void *floatout(void *x) {
    return outlet_new(x, "float");
}
void *listout(void *x) {
    return outlet_new(x, "list");
}

void *outlet_bang(t_outlet *o) {
    return maxhost::send(o, maxhost::symBang, 0, nullptr);
}

void *outlet_int(t_outlet *o, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    return maxhost::send(o, maxhost::symInt, 1, &a);
}

void *outlet_float(t_outlet *o, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    return maxhost::send(o, maxhost::symFloat, 1, &a);
}

void *outlet_list(t_outlet *o, t_symbol *s, short ac, t_atom *av) {
    (void)s;
    return maxhost::send(o, maxhost::symList, ac, av);
}

void *outlet_anything(t_outlet *o, t_symbol *s, short ac, t_atom *av) {
    return maxhost::send(o, s, ac, av);
}

t_max_err maxhost_connect(t_object *src, long outlet, t_object *dst, long inlet) {
    if (!src || !maxhost::hostOf(src) || !dst || !maxhost::hostOf(dst))
        return MAX_ERR_INVALID_PTR;
    auto &outlets = maxhost::hostOf(src)->outlets;
    if (outlet < 0 || outlet >= static_cast<long>(outlets.size()))
        return MAX_ERR_GENERIC;
    if (inlet < 0 || inlet >= maxhost::hostOf(dst)->inlets)
        return MAX_ERR_GENERIC;
    maxhost::OutletObject *o = outlets[static_cast<size_t>(outlet)];
    const t_max_err err = maxhost::addCord(o, dst, inlet);
    if (err == MAX_ERR_NONE)
        maxhost::noteCordChanged(o);
    return err;
}

t_max_err maxhost_disconnect(t_object *src, long outlet, t_object *dst, long inlet) {
    if (!src || !maxhost::hostOf(src) || !dst || !maxhost::hostOf(dst))
        return MAX_ERR_INVALID_PTR;
    auto &outlets = maxhost::hostOf(src)->outlets;
    if (outlet < 0 || outlet >= static_cast<long>(outlets.size()))
        return MAX_ERR_GENERIC;
    maxhost::OutletObject *o = outlets[static_cast<size_t>(outlet)];
    const t_max_err err = maxhost::removeCord(o, dst, inlet);
    if (err == MAX_ERR_NONE)
        maxhost::noteCordChanged(o);
    return err;
}

long maxhost_outlet_count(t_object *x) {
    return x && maxhost::hostOf(x) ? static_cast<long>(maxhost::hostOf(x)->outlets.size()) : 0;
}

long maxhost_outlet_targets(t_object *x, long outlet, t_object **targets, long room) {
    if (!x || !maxhost::hostOf(x) || outlet < 0 ||
        outlet >= static_cast<long>(maxhost::hostOf(x)->outlets.size()))
        return 0;
    long n = 0;
    for (const maxhost::CordTarget &c :
         *maxhost::hostOf(x)->outlets[static_cast<size_t>(outlet)]->cords)
        if (c.dst) {
            if (targets && n < room)
                targets[n] = c.dst;
            ++n;
        }
    return n;
}

long maxhost_inlet_count(t_object *x) {
    return x && maxhost::hostOf(x) ? maxhost::hostOf(x)->inlets : 0;
}

} // extern "C"
