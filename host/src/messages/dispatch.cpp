// Message dispatch: a method of the selector's name; else an attribute of that name; else
// "get" with an attribute name; else the class's "anything"; else "doesn't understand".
#include "attributes/object_attributes.h"
#include "messages/delivery.h"
#include "messages/delivery_chain.h"
#include "objects/typed_call.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "time/scheduler_internal.h"

#include "maxhost/host.h"

#include <cstring>
#include "vortadsp/ShortCount.h"

namespace maxhost {

namespace {

using Gimme = void *(*)(t_object *, t_symbol *, long, t_atom *);
using Cant = void *(*)(void *, void *, void *, void *, void *, void *, void *, void *, void *);

// The key of an entry lastMethod may point at: the object's anythingAlias changes its key
// while another thread may be reading it (a plain load on the machines we build for).
inline const t_symbol *keyOf(const MethodEntry *m) {
    return __atomic_load_n(&m->key, __ATOMIC_RELAXED);
}

inline const MethodEntry *findMethod(t_object *x, t_symbol *s, bool fromPatch) {
    maxhost::ObjectState *h = maxhost::hostOf(x);
    // Acquire: an alias published by another thread is seen with its fields.
    const MethodEntry *m = h->lastMethod.load(std::memory_order_acquire);
    if (!m || keyOf(m) != s) {
        m = h->methods->find(s);
        if (!m)
            return nullptr;
        h->lastMethod.store(m, std::memory_order_relaxed);
    }
    if (fromPatch && m->cant())
        return nullptr;
    return m;
}

// A method registered for "int" or "float" with no argument types still receives the number,
// as Max passes it: a long to "int", a double to "float" (also when the other number falls back
// to it). Null for any other method.
const std::vector<short> *numberForms(const MethodEntry &m) {
    static const std::vector<short> asLong{A_LONG}, asFloat{A_FLOAT};
    static const t_symbol *const intWord = gensym("int"), *const floatWord = gensym("float");
    const t_symbol *key = keyOf(&m);
    if (key == intWord)
        return &asLong;
    if (key == floatWord)
        return &asFloat;
    return nullptr;
}

bool callEntry(t_object *x, const MethodEntry &m, t_symbol *s, long ac, t_atom *av) {
    if (m.gimme()) {
        reinterpret_cast<Gimme>(m.fn)(x, s, ac, av);
        return true;
    }
    if (m.deferred()) {
        callDeferredMethod(x, m.fn, m.forms()[0], s, ac, av);
        return true;
    }
    if (m.cant())
        return false; // no atom form to call it with
    if (m.forms().empty() && ac > 0)
        if (const std::vector<short> *number = numberForms(m))
            return callTyped(m.fn, x, *number, ac, av, nullptr);
    return callTyped(m.fn, x, m.forms(), ac, av, nullptr);
}

// The selectors dispatch looks for, interned once when the library loads: gensym hashes the
// text on every call, which would cost each message several lookups.
t_symbol *const symInt = gensym("int");
t_symbol *const symFloat = gensym("float");
t_symbol *const symGet = gensym("get");
t_symbol *const symAnything = gensym("anything");
t_symbol *const symDumpout = gensym("dumpout");

// Whether s begins with "get": with no atoms such a word may ask for an attribute.
inline bool startsWithGet(const t_symbol *s) {
    return std::strncmp(s->s_name, "get", 3) == 0;
}

// Numbers reach the method that takes them: an int goes to "float" when there is no "int"
// method and the other way round, as a patch expects.
const MethodEntry *numberFallback(t_object *x, t_symbol *s, bool fromPatch) {
    if (s == symInt)
        return findMethod(x, symFloat, fromPatch);
    if (s == symFloat)
        return findMethod(x, symInt, fromPatch);
    return nullptr;
}

bool dispatchGet(t_object *x, long ac, t_atom *av, bool fromPatch) {
    if (ac < 1 || av[0].a_type != A_SYM)
        return false;
    t_symbol *name = av[0].a_w.w_sym;
    const AttributeRef attr = lookupAttribute(x, name);
    if (!attr)
        return false;
    if (fromPatch && (attributeFlags(attr) & ATTR_GET_OPAQUE_USER)) {
        object_error(x, "get %s: attribute cannot be read", name->s_name);
        return true;
    }
    long vac = 0;
    t_atom *vav = nullptr;
    t_max_err err = object_attr_getvalueof(x, name, &vac, &vav);
    if (err != MAX_ERR_NONE) {
        object_error(x, "get %s: value cannot be read", name->s_name);
    } else {
        t_object *out = nullptr;
        if (object_obex_lookup(x, symDumpout, &out) != MAX_ERR_NONE || !out)
            object_error(x, "get %s: no dump outlet", name->s_name);
        else if (short n = 0; !vortadsp::FitsShortCount(vac, n)) // a cut value would mislead
            object_error(x, "get %s: %ld atoms, at most 32767 fit in one message", name->s_name,
                         vac);
        else
            outlet_anything(out, name, n, vav);
    }
    sysmem_freeptr(vav);
    return true;
}

// "get<name>" in one word asks for the attribute as "get <name>" does, as in Max; a method
// of that name, found before, takes precedence. It is an answer out of the dump outlet, so an
// object without one gets the word at its "anything" as any other.
bool dispatchGetWord(t_object *x, t_symbol *s, bool fromPatch) {
    const char *name = s->s_name;
    if (!startsWithGet(s) || name[3] == '\0')
        return false;
    t_object *out = nullptr;
    if (object_obex_lookup(x, symDumpout, &out) != MAX_ERR_NONE || !out)
        return false;
    t_atom a;
    atom_setsym(&a, gensym(name + 3));
    return dispatchGet(x, 1, &a, fromPatch);
}

} // namespace

namespace {

t_max_err deliverSlow(t_object *x, t_symbol *s, long ac, t_atom *av, bool fromPatch, bool report,
                      const MethodEntry *m);

// The class's "anything" taking A_GIMME, when a message of selector s that has no method of
// its own goes there: when no other way of deliverSlow could take it first (a number's
// fallback to the other number's method, an attribute of that name, "get" and "get<name>").
// The same checks in the same order as deliverSlow, made without its calls.
inline const MethodEntry *anythingOnly(t_object *x, t_symbol *s, long ac) {
    if (s == symInt || s == symFloat || s == symGet)
        return nullptr;
    if (ac == 0 && startsWithGet(s))
        return nullptr;
    // An object with no attribute of its own (no box) and a class with none need no search.
    maxhost::ObjectState *h = hostOf(x);
    const bool noAttributes =
        h->attributes.names.empty() && h->cls->c_data->attributes.names.empty();
    if (!noAttributes && lookupAttribute(x, s))
        return nullptr;
    const MethodEntry *any = h->methods->find(symAnything);
    return any && any->gimme() ? any : nullptr;
}

// Files `any`, the class's "anything" that anythingOnly found for s, under s in the object's
// alias, and makes it the object's last method: the next message of s finds it at once.
// What anythingOnly decided holds for s whatever the atoms, except for a "get..." word, which
// may ask for an attribute when it comes with no atoms: those are not filed. An attribute or
// method added since (to the object or its class) makes the object forget the alias.
// Written by the delivering thread; another thread delivering to the same object reads the
// key atomically and, whichever key it sees, an entry whose function is this "anything".
void fileAnything(t_object *x, t_symbol *s, const MethodEntry &any) {
    if (startsWithGet(s))
        return;
    maxhost::ObjectState *h = hostOf(x);
    MethodEntry &alias = h->anythingAlias;
    if (!alias.fn) { // the class's "anything" never changes: the same fields every time
        alias.fn = any.fn;
        alias.kind = any.kind;
        alias.formList = any.formList;
        h->cls->c_data->anythingAliased.store(true, std::memory_order_relaxed);
    }
    __atomic_store_n(&alias.key, s, __ATOMIC_RELAXED);
    h->lastMethod.store(&alias, std::memory_order_release);
}

// The everyday deliveries, a method of the message's own selector taking A_GIMME or a class's
// "anything" that only it can reach, are kept apart from everything else a message may meet,
// so that they stay a few instructions.
// A message whose selector found no A_GIMME method of its own: out of line, so that the
// delivery that does find one stays small enough to be inlined where it is called.
__attribute__((noinline)) t_max_err deliverOther(t_object *x, t_symbol *s, long ac, t_atom *av,
                                                 bool fromPatch, bool report,
                                                 const MethodEntry *m) {
    if (!m) {
        if (const MethodEntry *any = anythingOnly(x, s, ac)) {
            fileAnything(x, s, *any);
            reinterpret_cast<Gimme>(any->fn)(x, s, ac, av);
            return MAX_ERR_NONE;
        }
    }
    return deliverSlow(x, s, ac, av, fromPatch, report, m);
}

__attribute__((always_inline)) inline t_max_err deliver(t_object *x, t_symbol *s, long ac,
                                                        t_atom *av, bool fromPatch, bool report) {
    const MethodEntry *m = findMethod(x, s, fromPatch);
    if (m && m->gimme()) {
        reinterpret_cast<Gimme>(m->fn)(x, s, ac, av);
        return MAX_ERR_NONE;
    }
    return deliverOther(x, s, ac, av, fromPatch, report, m);
}

__attribute__((noinline)) t_max_err deliverSlow(t_object *x, t_symbol *s, long ac, t_atom *av,
                                                bool fromPatch, bool report, const MethodEntry *m) {
    if (!m)
        m = numberFallback(x, s, fromPatch);
    if (m) {
        if (callEntry(x, *m, s, ac, av))
            return MAX_ERR_NONE;
        // A typed method whose arguments the atoms cannot fill (a symbol missing, say) is not
        // passed on to "anything": the message was meant for it, so the user is told.
        if (!m->cant()) {
            if (report)
                object_error(x, "%s: bad arguments", s->s_name);
            return MAX_ERR_GENERIC;
        }
    }

    if (const AttributeRef attr = lookupAttribute(x, s)) {
        if (fromPatch && (attributeFlags(attr) & ATTR_SET_OPAQUE_USER)) {
            object_error(x, "%s: attribute cannot be set", s->s_name);
            return MAX_ERR_GENERIC;
        }
        if (object_attr_setvalueof(x, s, ac, av) != MAX_ERR_NONE && report)
            object_error(x, "%s: attribute refused the value", s->s_name);
        return MAX_ERR_NONE;
    }

    if (s == symGet && dispatchGet(x, ac, av, fromPatch))
        return MAX_ERR_NONE;
    if (ac == 0 && dispatchGetWord(x, s, fromPatch))
        return MAX_ERR_NONE;

    if (const MethodEntry *any = findMethod(x, symAnything, fromPatch)) {
        if (any->gimme()) {
            reinterpret_cast<Gimme>(any->fn)(x, s, ac, av);
            return MAX_ERR_NONE;
        }
    }
    if (report)
        object_error(x, "doesn't understand \"%s\"", s->s_name);
    return MAX_ERR_GENERIC;
}

} // namespace

namespace {

// A delivery that a ShallowChainEntry does not fit: deep in a chain, where the stack may have
// to be changed first, or in a stopped one. Out of line, so that the shallow deliveries, nearly
// all of them, keep a small frame.
__attribute__((noinline)) t_max_err deliverEntering(t_object *x, t_symbol *s, long ac, t_atom *av,
                                                    bool fromPatch, bool report) {
    ChainEntry entry(x, s);
    if (!entry.entered())
        return MAX_ERR_GENERIC;
    if (entry.shallow())
        return deliver(x, s, ac, av, fromPatch, report);
    struct Call {
        t_object *x;
        t_symbol *s;
        long ac;
        t_atom *av;
        bool fromPatch, report;
        t_max_err result;
    } call{x, s, ac, av, fromPatch, report, MAX_ERR_GENERIC};
    entry.withStackRoom(
        [](void *p) {
            auto *c = static_cast<Call *>(p);
            c->result = deliver(c->x, c->s, c->ac, c->av, c->fromPatch, c->report);
        },
        &call);
    return call.result;
}

// The delivery of a message already checked (x a live object of a class, s a symbol, the
// atoms readable), taken into the chain.
inline t_max_err deliverChecked(t_object *x, t_symbol *s, long ac, t_atom *av, bool fromPatch,
                                bool report) {
    if (ShallowChainEntry::fits()) {
        ShallowChainEntry entry(x);
        return deliver(x, s, ac, av, fromPatch, report);
    }
    return deliverEntering(x, s, ac, av, fromPatch, report);
}

// A message into inlet 0 of x, checked: the owner's own dispatch with the inlet noted for
// proxy_getinlet, restored afterwards unless the receiver freed itself on the way.
inline t_max_err sendToFirstInlet(t_object *x, maxhost::ObjectState *h, t_symbol *s, long ac,
                                  t_atom *av) {
    const long saved = h->currentInlet;
    h->currentInlet = 0;
    const unsigned long freedBefore = objectsFreed;
    const t_max_err err = deliverChecked(x, s, ac, av, true, true);
    if ((objectsFreed == freedBefore || isLiveObject(x)) && hostOf(x))
        hostOf(x)->currentInlet = saved;
    return err;
}

} // namespace

t_max_err dispatch(t_object *x, t_symbol *s, long ac, t_atom *av, bool fromPatch, bool report) {
    if (!x || !maxhost::classOf(x) || !s)
        return MAX_ERR_INVALID_PTR;
    if (ac < 0 || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    return deliverChecked(x, s, ac, av, fromPatch, report);
}

// The outlet walk has checked the selector and the atoms, and a cord's destination is a live
// object (cords into an object go when it is freed), so a message into inlet 0 skips
// maxhost_send's checks; every other inlet, and an object without a class, takes the whole way.
t_max_err sendAlongCord(t_object *x, long inlet, t_symbol *s, long ac, t_atom *av) {
    maxhost::ObjectState *h = hostOf(x);
    if (inlet != 0 || !h || !h->cls || h->inlets < 1)
        return maxhost_send(x, inlet, s, ac, av);
    return sendToFirstInlet(x, h, s, ac, av);
}

} // namespace maxhost

extern "C" {

t_max_err maxhost_send(t_object *x, long inlet, t_symbol *selector, long ac, t_atom *av) {
    if (!x || !maxhost::hostOf(x) || !selector)
        return MAX_ERR_INVALID_PTR;
    if (inlet < 0 || inlet >= maxhost::hostOf(x)->inlets) {
        object_error(x, "no inlet %ld", inlet);
        return MAX_ERR_GENERIC;
    }
    maxhost::ObjectState *h = maxhost::hostOf(x);
    if (inlet == 0 && h->cls && ac >= 0 && (ac == 0 || av))
        return maxhost::sendToFirstInlet(x, h, selector, ac, av);
    long saved = maxhost::hostOf(x)->currentInlet;
    maxhost::hostOf(x)->currentInlet = inlet;
    const unsigned long freedBefore = maxhost::objectsFreed;
    t_max_err err = MAX_ERR_NONE;
    if (inlet == 0 || !maxhost::deliverToInlet(x, inlet, selector, ac, av, &err))
        err = maxhost::dispatch(x, selector, ac, av, true, true);
    // The receiver may have freed itself on the way.
    if ((maxhost::objectsFreed == freedBefore || maxhost::isLiveObject(x)) && maxhost::hostOf(x))
        maxhost::hostOf(x)->currentInlet = saved;
    return err;
}

// A_CANT methods get the eight pointer arguments as they are; A_GIMME methods get (s, ac, av)
// from the first two; other typed methods get the pointers in their integer arguments.
void *object_method_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4, void *p5,
                        void *p6, void *p7, void *p8) {
    auto *o = static_cast<t_object *>(x);
    auto *s = static_cast<t_symbol *>(sym);
    if (!o || !maxhost::classOf(o) || !s)
        return nullptr;
    const maxhost::MethodEntry *found = maxhost::classOf(o)->c_data->methods.find(s);
    if (!found)
        return nullptr;
    const maxhost::MethodEntry &m = *found;
    if (m.deferred()) {
        // The count travels in the pointer p1 (through t_ptr_int: a long is 32 bits on
        // Windows, narrower than the pointer).
        maxhost::callDeferredMethod(o, m.fn, m.forms()[0], s,
                                    static_cast<long>(reinterpret_cast<t_ptr_int>(p1)),
                                    static_cast<t_atom *>(p2));
        return nullptr;
    }
    if (m.gimme())
        return reinterpret_cast<maxhost::Gimme>(m.fn)(
            o, s, static_cast<long>(reinterpret_cast<t_ptr_int>(p1)), static_cast<t_atom *>(p2));
    return reinterpret_cast<maxhost::Cant>(m.fn)(o, p1, p2, p3, p4, p5, p6, p7, p8);
}

t_max_err object_method_typed(void *x, t_symbol *s, long ac, t_atom *av, t_atom *rv) {
    if (rv)
        rv->a_type = A_NOTHING;
    return maxhost::dispatch(static_cast<t_object *>(x), s, ac, av, true, false);
}

// A method of the selector is called with the atoms converted to its forms and its result
// answered, as in Max; any other message goes the way a patch's would (an attribute, "get",
// "anything"), answering NULL, and one nothing takes is reported. A_CANT methods take no atoms:
// refused with a message.
void *typedmess(t_object *op, t_symbol *msg, short argc, t_atom *argp) {
    if (!op || !msg || !maxhost::isLiveObject(op) || !maxhost::hostOf(op) || (argc > 0 && !argp))
        return nullptr;
    const maxhost::MethodEntry *m = maxhost::classOf(op)->c_data->methods.find(msg);
    if (m && m->cant()) {
        object_error(op, "typedmess: %s takes no atoms (A_CANT): call it with object_method",
                     msg->s_name);
        return nullptr;
    }
    if (m && m->gimme())
        return reinterpret_cast<maxhost::Gimme>(m->fn)(op, msg, argc, argp);
    if (m && !m->deferred()) {
        void *result = nullptr;
        const std::vector<short> *forms =
            m->forms().empty() && argc > 0 ? maxhost::numberForms(*m) : nullptr;
        if (maxhost::callTyped(m->fn, op, forms ? *forms : m->forms(), argc, argp, &result))
            return result;
        object_error(op, "%s: bad arguments", msg->s_name);
        return nullptr;
    }
    maxhost::dispatch(op, msg, argc, argp, false, true);
    return nullptr;
}

} // extern "C"
