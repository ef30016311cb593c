// Outlets and patch cords: each message is reported to the output sink, then delivered
// synchronously to every connected inlet in the order the cords were made.
#include "cord_index.h"
#include "object_model.h"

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

void *outletNew() { return nullptr; }

void outletFree(maxhost_outlet *o) {
    if (!o->cords) return;
    removeOutletCords(o);
    delete o->cords;
    o->cords = nullptr;
}

maxhost_outlet *asOutlet(void *o) {
    auto *x = static_cast<t_object *>(o);
    if (!x || x->o_class != outletClass()) return nullptr;
    return reinterpret_cast<maxhost_outlet *>(x);
}

void renumber(maxhost_object *h) {
    for (size_t i = 0; i < h->outlets.size(); ++i) h->outlets[i]->index = static_cast<long>(i);
}

void *send(void *outlet, t_symbol *s, long ac, const t_atom *av) {
    maxhost_outlet *o = asOutlet(outlet);
    if (!o || !s) return nullptr;
    if (ac < 0) ac = 0;
    // Atoms counted but not given: neither the output sink nor a receiver may read them.
    if (ac > 0 && !av) {
        object_error(o->owner, "outlet %ld: %s with %ld atoms and no atoms given, not sent",
                     o->index, s->s_name, ac);
        return nullptr;
    }
    if (sink) sink(sinkContext, o->owner, o->index, s, ac, av);
    // Indexing (not iterators) because a receiver may add or remove cords of this outlet; a
    // removed one leaves a hole until the walk is over.
    auto &cords = *o->cords;
    beginWalk(o);
    for (size_t i = 0; i < cords.size(); ++i) {
        maxhost_connection c = cords[i];
        if (c.dst) maxhost_send(c.dst, c.inlet, s, ac, const_cast<t_atom *>(av));
    }
    endWalk(o);
    return nullptr;
}

} // namespace

t_class *outletClass() {
    static t_class *c = [] {
        t_class *k = class_new("outlet", reinterpret_cast<method>(outletNew),
                               reinterpret_cast<method>(outletFree), sizeof(maxhost_outlet),
                               nullptr, 0);
        class_register(gensym("nobox"), k);
        return k;
    }();
    return c;
}

} // namespace maxhost

using maxhost::asOutlet;

extern "C" {

void maxhost_set_outlet_sink(maxhost_outlet_fn fn, void *ctx) {
    maxhost::sink = fn;
    maxhost::sinkContext = ctx;
}

// The type text is not enforced: every outlet sends any message.
void *outlet_new(void *x, const char *s) {
    (void)s;
    auto *owner = static_cast<t_object *>(x);
    if (!owner || !owner->o_host) return nullptr;
    auto *o = static_cast<maxhost_outlet *>(object_alloc(maxhost::outletClass()));
    if (!o) return nullptr;
    o->owner = owner;
    o->cords = new (std::nothrow) std::vector<maxhost_connection>;
    try {
        if (!o->cords) throw std::bad_alloc();
        auto &outlets = owner->o_host->outlets;
        outlets.insert(outlets.begin(), o);
    } catch (const std::bad_alloc &) {
        object_free(&o->ob);
        return nullptr;
    }
    maxhost::renumber(owner->o_host);
    return o;
}

void *outlet_bang(void *o) { return maxhost::send(o, maxhost::symBang, 0, nullptr); }

void *outlet_int(void *o, t_atom_long n) {
    t_atom a;
    atom_setlong(&a, n);
    return maxhost::send(o, maxhost::symInt, 1, &a);
}

void *outlet_float(void *o, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    return maxhost::send(o, maxhost::symFloat, 1, &a);
}

void *outlet_list(void *o, t_symbol *s, short ac, t_atom *av) {
    (void)s;
    return maxhost::send(o, maxhost::symList, ac, av);
}

void *outlet_anything(void *o, const t_symbol *s, short ac, const t_atom *av) {
    return maxhost::send(o, const_cast<t_symbol *>(s), ac, av);
}

t_max_err maxhost_connect(t_object *src, long outlet, t_object *dst, long inlet) {
    if (!src || !src->o_host || !dst || !dst->o_host) return MAX_ERR_INVALID_PTR;
    auto &outlets = src->o_host->outlets;
    if (outlet < 0 || outlet >= static_cast<long>(outlets.size())) return MAX_ERR_GENERIC;
    if (inlet < 0 || inlet >= dst->o_host->inlets) return MAX_ERR_GENERIC;
    return maxhost::addCord(outlets[static_cast<size_t>(outlet)], dst, inlet);
}

t_max_err maxhost_disconnect(t_object *src, long outlet, t_object *dst, long inlet) {
    if (!src || !src->o_host || !dst || !dst->o_host) return MAX_ERR_INVALID_PTR;
    auto &outlets = src->o_host->outlets;
    if (outlet < 0 || outlet >= static_cast<long>(outlets.size())) return MAX_ERR_GENERIC;
    return maxhost::removeCord(outlets[static_cast<size_t>(outlet)], dst, inlet);
}

long maxhost_outlet_count(t_object *x) {
    return x && x->o_host ? static_cast<long>(x->o_host->outlets.size()) : 0;
}

long maxhost_inlet_count(t_object *x) { return x && x->o_host ? x->o_host->inlets : 0; }

void *proxy_new(void *x, long id, long *stuffloc) {
    (void)stuffloc;
    auto *o = static_cast<t_object *>(x);
    if (!o || !o->o_host || id < 1) return nullptr;
    if (id + 1 > o->o_host->inlets) o->o_host->inlets = id + 1;
    return o; // the inlet is a number on its owner; nothing separate to free
}

long proxy_getinlet(t_object *master) {
    return master && master->o_host ? master->o_host->currentInlet : 0;
}

} // extern "C"
