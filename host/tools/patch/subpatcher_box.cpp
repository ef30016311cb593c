// A subpatcher box and its inner inlet and outlet objects: messages and signals between the
// outer box and the boxes inside.
#include "patch/subpatcher_box.h"

#include <new>
#include <vector>

#include "builtins/outlet_message.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

namespace maxhost_tool {

namespace {

struct t_subpatcher;

// An inner "inlet" or "outlet" object: which side of which subpatcher it stands for.
struct t_port {
    t_object ob;
    void *outlet; // an inlet object's outlet; null for an outlet object
    t_subpatcher *owner;
    long index;
};

// The lists are held by pointer because object_alloc runs no C++ constructors; subpatcher_new
// makes them and subpatcher_free deletes them.
struct t_subpatcher {
    t_object ob;
    long inlet;
    std::vector<t_port *> *inlets; // by inlet; null once that inner object is freed
    std::vector<t_port *> *ports;  // by outlet
    std::vector<void *> *outlets;
};

void subpatcher_anything(t_subpatcher *x, t_symbol *s, long ac, t_atom *av) {
    const long inlet = proxy_getinlet(&x->ob);
    if (inlet < 0 || inlet >= static_cast<long>(x->inlets->size()))
        return;
    if (t_port *inner = (*x->inlets)[static_cast<std::size_t>(inlet)])
        sendMessage(&inner->ob, inner->outlet, s, ac, av);
}

void subpatcher_free(t_subpatcher *x) {
    // A list is null when subpatcher_new ran out of memory partway and freed the box.
    for (auto *list : {x->inlets, x->ports})
        if (list)
            for (t_port *p : *list)
                if (p)
                    p->owner = nullptr;
    delete x->inlets;
    delete x->ports;
    delete x->outlets;
}

void port_free(t_port *p) {
    if (!p->owner)
        return;
    // One free function serves both port classes, so both lists are searched. Matching by pointer
    // leaves a slot alone if it holds a different port.
    for (auto *list : {p->owner->inlets, p->owner->ports})
        for (t_port *&q : *list)
            if (q == p)
                q = nullptr;
}

void inlet_anything(t_port *p, t_symbol *s, long ac, t_atom *av) {
    sendMessage(&p->ob, p->outlet, s, ac, av);
}

void outlet_anything_in(t_port *p, t_symbol *s, long ac, t_atom *av) {
    if (p->owner)
        sendMessage(&p->owner->ob, (*p->owner->outlets)[static_cast<std::size_t>(p->index)], s, ac,
                    av);
}

t_class *makeClass(const char *name, method free_fn, method anything, long size) {
    t_class *c = class_new(name, nullptr, free_fn, size, nullptr, 0);
    class_addmethod(c, anything, "anything", A_GIMME, 0);
    return c;
}

// Not registered under names: only a patch being opened makes these boxes.
t_class *subpatcherClass() {
    static t_class *c = makeClass("patcher", vortamax::HostMethod(subpatcher_free),
                                  vortamax::HostMethod(subpatcher_anything), sizeof(t_subpatcher));
    return c;
}

t_class *inletClass() {
    static t_class *c = makeClass("inlet", vortamax::HostMethod(port_free),
                                  vortamax::HostMethod(inlet_anything), sizeof(t_port));
    return c;
}

t_class *outletClass() {
    static t_class *c = makeClass("outlet", vortamax::HostMethod(port_free),
                                  vortamax::HostMethod(outlet_anything_in), sizeof(t_port));
    return c;
}

// Without memory for the passage the boxes still pass messages: said, rather than the signal
// turning to zeros unannounced.
void passSignals(t_object *x, long inlet, void *outlet) {
    if (maxhost_signal_passage(x, inlet, outlet) != MAX_ERR_NONE)
        object_error(x, "no memory to pass signals through this subpatcher's inlet or outlet");
}

} // namespace

t_object *subpatcherNew(long inlets, long outlets) {
    auto *x = static_cast<t_subpatcher *>(object_alloc(subpatcherClass()));
    if (!x)
        return nullptr;
    x->inlets = new (std::nothrow) std::vector<t_port *>();
    x->ports = new (std::nothrow) std::vector<t_port *>();
    x->outlets = new (std::nothrow) std::vector<void *>();
    try {
        if (!x->inlets || !x->ports || !x->outlets)
            throw std::bad_alloc();
        x->inlets->resize(static_cast<std::size_t>(inlets));
        x->ports->resize(static_cast<std::size_t>(outlets));
        x->outlets->resize(static_cast<std::size_t>(outlets));
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    for (long i = 1; i < inlets; ++i)
        proxy_new(x, i, &x->inlet);
    // outlet_new puts each new outlet leftmost, so the rightmost is made first.
    for (auto it = x->outlets->rbegin(); it != x->outlets->rend(); ++it)
        *it = outlet_new(x, nullptr);
    return &x->ob;
}

t_object *subpatcherInletNew(t_object *owner, long index) {
    auto *p = static_cast<t_port *>(object_alloc(inletClass()));
    if (!p)
        return nullptr;
    p->outlet = outlet_new(p, nullptr);
    auto *sub = reinterpret_cast<t_subpatcher *>(owner);
    if (sub && index >= 0 && index < static_cast<long>(sub->inlets->size())) {
        p->owner = sub;
        p->index = index;
        (*sub->inlets)[static_cast<std::size_t>(index)] = p;
        // A signal into the box's inlet goes on along this object's cords, as Max compiles the
        // chain across a patcher's levels.
        passSignals(owner, index, p->outlet);
    }
    return &p->ob;
}

t_object *subpatcherOutletNew(t_object *owner, long index) {
    auto *p = static_cast<t_port *>(object_alloc(outletClass()));
    if (!p)
        return nullptr;
    auto *sub = reinterpret_cast<t_subpatcher *>(owner);
    if (sub && index >= 0 && index < static_cast<long>(sub->ports->size())) {
        p->owner = sub;
        p->index = index;
        (*sub->ports)[static_cast<std::size_t>(index)] = p;
        passSignals(&p->ob, 0, (*sub->outlets)[static_cast<std::size_t>(index)]);
    }
    return &p->ob;
}

} // namespace maxhost_tool
