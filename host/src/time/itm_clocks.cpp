// ITM clocks: events placed on a transport in ticks, run by a clock of the scheduler set for
// the logical time at which the running transport reaches them, and placed again whenever the
// transport starts, stops, seeks or changes its time signature.
#include "ext.h"
#include "ext_itm.h"
#include "objects/nobox_class.h"
#include "time/itm_listeners.h"

namespace {

struct ItmClockObject {
    t_object ob;
    t_object *owner;
    method task;
    method killer;
    bool permanent;
    t_itm *transport; // referenced while set
    bool set;
    bool firedHere; // a permanent event that fired and waits for a seek to fire again
    double target;  // the transport position it fires at, in ticks
    t_clock *clock;
};

t_class *itmClockClassCache = nullptr;

void callOwner(method fn, t_object *owner) {
    if (fn)
        reinterpret_cast<void (*)(t_object *)>(fn)(owner);
}

// Sets the scheduler's clock for the moment the transport reaches the target, or unsets it
// while the transport is stopped or the event is passed.
void place(ItmClockObject *x) {
    if (!x->set || (x->permanent && x->firedHere) || !itm_getstate(x->transport)) {
        clock_unset(x->clock);
        return;
    }
    const double ahead = x->target - itm_getticks(x->transport);
    if (ahead < 0.0 && x->permanent) {
        // A permanent event fires when the transport reaches its position, never for having
        // passed it: set behind the transport, it waits for a seek back.
        clock_unset(x->clock);
        return;
    }
    clock_fdelay(x->clock, ahead > 0.0 ? itm_tickstoms(x->transport, ahead) : 0.0);
}

void fired(ItmClockObject *x) {
    if (x->permanent) {
        x->firedHere = true;
    } else {
        x->set = false;
        itm_dereference(x->transport);
    }
    callOwner(x->task, x->owner);
}

void transportMoved(void *who, t_itm *transport, double shiftTicks) {
    auto *x = static_cast<ItmClockObject *>(who);
    if (!x->set || x->transport != transport)
        return;
    if (shiftTicks != 0.0) {
        if (x->permanent)
            x->firedHere = false; // the transport may reach it again from where it is now
        else
            x->target += shiftTicks; // an interval lasts as long after a seek as before
    }
    place(x);
}

// Drops a set event unfired; the killer tells the owner its event will not run.
void drop(ItmClockObject *x) {
    if (!x->set)
        return;
    x->set = false;
    clock_unset(x->clock);
    itm_dereference(x->transport);
    callOwner(x->killer, x->owner);
}

void itmClockFree(ItmClockObject *x) {
    maxhost::stopListeningToTransports(x);
    drop(x);
    object_free(x->clock);
    x->clock = nullptr;
}

t_class *itmClockClass() {
    return maxhost::noboxClass(itmClockClassCache, "itmclock", nullptr,
                               maxhost::asMethod(itmClockFree), sizeof(ItmClockObject));
}

ItmClockObject *asItmClock(t_itmclock *x) {
    if (!x || !itmClockClassCache || !maxhost::isInstanceOf(x, itmClockClassCache))
        return nullptr;
    return reinterpret_cast<ItmClockObject *>(x);
}

void setAt(ItmClockObject *x, t_itm *m, double ticks) {
    t_itm *transport = m ? m : static_cast<t_itm *>(itm_getglobal());
    // Event lists are not kept here (see the eventlist argument below): every event is on its
    // transport itself. An event set again replaces the one it had, which is not killed: its
    // owner moved it.
    if (x->set)
        itm_dereference(x->transport);
    itm_reference(transport);
    x->transport = transport;
    x->target = ticks;
    x->set = true;
    x->firedHere = false;
    place(x);
}

} // namespace

extern "C" {

// timeobj is the time object the clock serves, if any; nothing here needs to ask it.
void *itmclock_new(t_object *owner, t_object *, method task, method killer, long permanent) {
    t_class *c = itmClockClass();
    if (!c)
        return nullptr;
    auto *x = static_cast<ItmClockObject *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->owner = owner;
    x->task = task;
    x->killer = killer;
    x->permanent = permanent != 0;
    x->transport = nullptr;
    x->set = false;
    x->firedHere = false;
    x->target = 0.0;
    x->clock = clock_new(x, maxhost::asMethod(fired));
    if (!x->clock) {
        object_free(x);
        return nullptr;
    }
    maxhost::listenToTransports(x, transportMoved);
    return x;
}

// eventlist names a list of the transport's events; lists are not kept (itm_*eventlist are
// not built), so the event goes on the transport, as for a null name.
void itmclock_delay(t_itmclock *c, t_itm *m, t_symbol *, double delay, long quantization) {
    ItmClockObject *x = asItmClock(c);
    if (!x)
        return;
    t_itm *transport = m ? m : static_cast<t_itm *>(itm_getglobal());
    setAt(
        x, transport,
        maxhost::quantizedTicks(itm_getticks(transport), delay, static_cast<double>(quantization)));
}

void itmclock_set(t_itmclock *c, t_itm *m, t_symbol *, double time) {
    if (ItmClockObject *x = asItmClock(c))
        setAt(x, m, time);
}

void itmclock_unset(t_itmclock *c) {
    if (ItmClockObject *x = asItmClock(c))
        drop(x);
}

} // extern "C"
