// Time objects: making and freeing them, setting their value from atoms, reading it in ms and
// ticks, and the phase of their transport within it.
#include "ext.h"
#include "ext_obex.h"
#include "ext_time.h"
#include "objects/nobox_class.h"
#include "time/itm_listeners.h"
#include "time/time_object_record.h"

#include <cmath>

namespace maxhost {
namespace {

t_class *timeClassCache = nullptr;

void timeFired(TimeObjectRecord *t) {
    t->scheduled = false;
    runTimeTask(t);
}

void placePermanent(TimeObjectRecord *t) {
    if (t->itmClock && (t->flags & TIME_FLAGS_PERMANENT))
        itmclock_set(reinterpret_cast<t_itmclock *>(t->itmClock), t->transport, nullptr,
                     timeTicks(t));
}

// A value given in bars/beats/units changes with a new time signature: a permanent event
// moves, and a listening attribute hears its new length in ms.
void transportMoved(void *who, t_itm *transport, double) {
    auto *t = static_cast<TimeObjectRecord *>(who);
    if (t->transport != transport || !t->bbuSource)
        return;
    placePermanent(t);
    tellListener(t);
}

void timeFree(TimeObjectRecord *t) {
    stopListeningToTransports(t);
    forgetTimeObject(t);
    if (t->itmClock)
        object_free(t->itmClock);
    if (t->clock)
        object_free(t->clock);
    if (t->qelem)
        qelem_free(t->qelem);
    itm_dereference(t->transport);
}

t_class *timeClass() {
    return noboxClass(timeClassCache, "timeobject", nullptr, asMethod(timeFree),
                      sizeof(TimeObjectRecord));
}

} // namespace

TimeObjectRecord *timeRecord(t_timeobject *x) {
    if (!x || !timeClassCache || !isInstanceOf(x, timeClassCache))
        return nullptr;
    return reinterpret_cast<TimeObjectRecord *>(x);
}

double timeTicks(const TimeObjectRecord *t) {
    if (t->bbuSource) {
        double ticks = 0.0;
        itm_barbeatunitstoticks(t->transport, t->bbu[0], t->bbu[1], static_cast<double>(t->bbu[2]),
                                &ticks, static_cast<char>(t->flags & TIME_FLAGS_LOCATION));
        return (t->flags & TIME_FLAGS_POSITIVE) && ticks < 0.0 ? 0.0 : ticks;
    }
    return t->fixed ? itm_mstoticks(t->transport, t->ms) : t->ticks;
}

double timeMs(const TimeObjectRecord *t) {
    return t->fixed ? t->ms : itm_tickstoms(t->transport, timeTicks(t));
}

void runTimeTask(TimeObjectRecord *t) {
    if (t->qelem)
        qelem_set(t->qelem);
    else if (t->tick)
        reinterpret_cast<void (*)(t_object *)>(t->tick)(t->owner);
}

} // namespace maxhost

using maxhost::TimeObjectRecord;

extern "C" {

void *time_new(t_object *owner, t_symbol *attrname, method tick, long flags) {
    t_class *c = maxhost::timeClass();
    if (!c || !owner || !attrname) {
        error("time_new: a time object needs an owner and the name of its attribute");
        return nullptr;
    }
    auto *t = static_cast<TimeObjectRecord *>(object_alloc(c));
    if (!t)
        return nullptr;
    t->owner = owner;
    t->attr = attrname;
    t->tick = tick;
    t->flags = flags;
    t->ticks = 0.0;
    t->ms = 0.0;
    t->fixed = !(flags & TIME_FLAGS_TICKSONLY);
    t->unit = gensym(t->fixed ? "ms" : "ticks");
    t->bbuSource = false;
    t->bbu[0] = t->bbu[1] = t->bbu[2] = 0;
    t->transport = (flags & TIME_FLAGS_TRANSPORT) ? maxhost::ownerTransport(owner)
                                                  : static_cast<t_itm *>(itm_getglobal());
    itm_reference(t->transport);
    t->itmClock = nullptr;
    t->clock = nullptr;
    t->qelem = nullptr;
    t->scheduled = false;
    t->listenAttr = nullptr;
    t->listenFlags = 0;
    if ((flags & TIME_FLAGS_USECLOCK) && tick) {
        // The itm clock runs events on the transport; a plain clock runs fixed values, which
        // pass whether a transport runs or not, as a clock's delay does.
        t->itmClock = static_cast<t_object *>(
            itmclock_new(&t->ob, &t->ob, maxhost::asMethod(maxhost::timeFired), nullptr,
                         (flags & TIME_FLAGS_PERMANENT) ? 1 : 0));
        t->clock = clock_new(t, maxhost::asMethod(maxhost::timeFired));
        if (flags & TIME_FLAGS_USEQELEM)
            t->qelem = static_cast<t_qelem *>(qelem_new(owner, tick));
        if (!t->itmClock || !t->clock || ((flags & TIME_FLAGS_USEQELEM) && !t->qelem)) {
            object_free(t);
            return nullptr;
        }
    }
    maxhost::noteTimeObject(t);
    maxhost::listenToTransports(t, maxhost::transportMoved);
    return t;
}

// s is the message's selector (the attribute's name, or null): the value is the atoms alone.
void time_setvalue(t_timeobject *tx, t_symbol *, long argc, t_atom *argv) {
    TimeObjectRecord *t = maxhost::timeRecord(tx);
    if (!t)
        return;
    double ticks = 0.0, ms = 0.0;
    t_symbol *unit = nullptr;
    long bbu[3] = {0, 0, 0};
    char bbuSource = 0;
    if (itm_parse(t->transport, argc, argv, t->flags, &ticks, &ms, &unit, bbu, &bbuSource) !=
        MAX_ERR_NONE) {
        // The old value stays: a typo never silently becomes a delay of 0.
        char *text = nullptr;
        long size = 0;
        atom_gettext(argc, argv, &size, &text, 0);
        object_error(t->owner, "%s: %s is not a time value%s", t->attr->s_name,
                     text && *text ? text : "nothing",
                     (t->flags & TIME_FLAGS_TICKSONLY)   ? " in tempo-relative units"
                     : (t->flags & TIME_FLAGS_FIXEDONLY) ? " in fixed units"
                                                         : "");
        if (text)
            sysmem_freeptr(text);
        return;
    }
    t->ticks = ticks;
    t->ms = ms;
    t->unit = unit;
    t->fixed = itm_isunitfixed(unit) == 0 && !bbuSource;
    t->bbuSource = bbuSource != 0;
    for (int i = 0; i < 3; ++i)
        t->bbu[i] = bbu[i];
    maxhost::placePermanent(t);
    maxhost::tellListener(t);
}

double time_getms(t_timeobject *x) {
    TimeObjectRecord *t = maxhost::timeRecord(x);
    return t ? maxhost::timeMs(t) : 0.0;
}

double time_getticks(t_timeobject *x) {
    TimeObjectRecord *t = maxhost::timeRecord(x);
    return t ? maxhost::timeTicks(t) : 0.0;
}

long time_isfixedunit(t_timeobject *x) {
    TimeObjectRecord *t = maxhost::timeRecord(x);
    return t && t->fixed ? 1 : 0;
}

void *time_getitm(t_timeobject *ox) {
    TimeObjectRecord *t = maxhost::timeRecord(ox);
    return t ? t->transport : nullptr;
}

// phase: where the transport is within the value's interval, in [0, 1); slope: how much the
// phase grows in one millisecond of logical time (0 while the transport stops); ticks: the
// transport's position the phase was taken at.
void time_getphase(t_timeobject *tx, double *phase, double *slope, double *ticks) {
    TimeObjectRecord *t = maxhost::timeRecord(tx);
    double p = 0.0, s = 0.0, now = 0.0;
    if (t) {
        now = itm_getticks(t->transport);
        const double interval = maxhost::timeTicks(t);
        if (interval > 0.0) {
            p = now / interval - std::floor(now / interval);
            if (itm_getstate(t->transport))
                s = itm_mstoticks(t->transport, 1.0) / interval;
        }
    }
    if (phase)
        *phase = p;
    if (slope)
        *slope = s;
    if (ticks)
        *ticks = now;
}

} // extern "C"
