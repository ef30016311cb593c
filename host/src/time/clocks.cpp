// Clocks: host objects that call fn(obj) when the logical time they are set for comes.
#include "objects/nobox_class.h"
#include "time/scheduler_events.h"
#include "time/scheduler_internal.h"

#include <new>

namespace {

// Wraps a scheduler event in a host object, so that C callers can hold, set and free a timer
// through a plain pointer. clock_new pairs the object with an event that keeps the callback and
// its argument; the set and delay calls all meet in setClock, which gives the event an absolute
// logical time. Calls from another thread are handed to the main thread, and the object is looked
// up again there before its event is touched.
class ClockEvent : public maxhost::TimedEvent {
public:
    ClockEvent(void *obj, method fn) : TimedEvent(obj), fn_(fn) {}
    void fire() override { reinterpret_cast<void (*)(void *)>(fn_)(owner()); }

private:
    method fn_;
};

struct ClockObject {
    // Must stay the first member, since the same pointer is used as a host object and as a
    // ClockObject.
    t_object ob;
    ClockEvent *event;
};

t_class *clockClassCache = nullptr;

void clockFree(ClockObject *c) {
    maxhost::dropHandedOver(c);
    delete c->event; // unsets it
    c->event = nullptr;
}

t_class *clockClass() {
    return maxhost::noboxClass(clockClassCache, "clock", nullptr,
                               reinterpret_cast<method>(clockFree), sizeof(ClockObject));
}

ClockEvent *eventOf(t_clock *x) {
    // An empty class cache means that no clock has been made yet, so x cannot be one; callers
    // treat the null result as nothing to do.
    if (!x || !clockClassCache || !maxhost::isInstanceOf(x, clockClassCache))
        return nullptr;
    return static_cast<ClockObject *>(x)->event;
}

// Sets the clock for an absolute time, or, from another thread, for a time the main thread
// works out when it takes the call (delay from its own now).
void setClock(t_clock *x, double value, bool relative) {
    if (maxhost::onOtherThread()) {
        // The sum is worked out inside the lambda: a delay of 10 asked for at 100 but taken at 103
        // is set for 113, not 110.
        maxhost::handToMainThread(x, [x, value, relative] {
            if (ClockEvent *e = eventOf(x))
                e->setAt(relative ? maxhost::logicalNow() + value : value);
        });
        return;
    }
    if (ClockEvent *e = eventOf(x))
        e->setAt(relative ? maxhost::logicalNow() + value : value);
}

} // namespace

extern "C" {

// NULL when memory runs out or fn is missing.
t_clock *clock_new(void *obj, method fn) {
    if (!fn)
        return nullptr;
    t_class *c = clockClass();
    if (!c)
        return nullptr;
    auto *x = static_cast<ClockObject *>(object_alloc(c));
    if (!x)
        return nullptr;
    // The nothrow form gives null when memory runs out, so no exception crosses the C interface.
    x->event = new (std::nothrow) ClockEvent(obj, fn);
    if (!x->event) {
        object_free(x);
        return nullptr;
    }
    return x;
}

void clock_set(t_clock *x, long when) {
    setClock(x, static_cast<double>(when), false);
}
void clock_fset(t_clock *x, double when) {
    setClock(x, when, false);
}
void clock_delay(t_clock *x, long n) {
    setClock(x, static_cast<double>(n), true);
}
void clock_fdelay(t_clock *x, double f) {
    setClock(x, f, true);
}

void clock_unset(t_clock *x) {
    if (maxhost::onOtherThread()) {
        maxhost::handToMainThread(x, [x] {
            if (ClockEvent *e = eventOf(x))
                e->unset();
        });
        return;
    }
    if (ClockEvent *e = eventOf(x))
        e->unset();
}

void clock_getftime(double *time) {
    if (time)
        *time = maxhost::logicalNow();
}

long gettime(void) {
    // The cast drops the fraction: 12.9 ms reads as 12.
    return static_cast<long>(maxhost::logicalNow());
}
double gettime_forobject(t_object *) {
    return maxhost::logicalNow();
}

// The setclock argument is ignored here and in the functions below, so these clocks follow the
// host's logical time whichever setclock is passed.
void setclock_delay(t_setclock *, t_clock *c, long when) {
    clock_delay(c, when);
}
void setclock_fdelay(t_setclock *, t_clock *c, double f) {
    clock_fdelay(c, f);
}
void setclock_unset(t_setclock *, t_clock *c) {
    clock_unset(c);
}
long setclock_gettime(t_setclock *) {
    return gettime();
}
void setclock_getftime(t_setclock *, double *time) {
    clock_getftime(time);
}

} // extern "C"
