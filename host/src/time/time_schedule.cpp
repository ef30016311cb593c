// Scheduling a time object's task: after its interval, quantised to another time object's
// interval on the transport, with a least interval, right now, and the task run by hand.
//
// The quantisation rule. The manual's ITM chapter says time_schedule "will move the event time
// so it lies on a quantization boundary", a boundary being a multiple of the quantum on the
// transport, and gives the example: quantum 4n (480 ticks), delay 8n (240 ticks), now 650
// ticks, the bang coming at "980 ticks instead of 890". 890 is now + delay, so the event is the
// delay from now, then moved later to a boundary (never earlier: a delay is not shortened).
// But 980 is no multiple of 480; the boundaries after 890 are 960 and 1440, and no reading of
// the example's numbers (rounding now first: 960 + 240 = 1200; the nearest boundary: 960)
// gives 980, which can only be a slip of the pen for 960. So the rule is: the first multiple
// of the quantum at or after now + delay (960 here), now + delay itself when it is on one.
#include "ext.h"
#include "ext_obex.h"
#include "ext_time.h"
#include "time/itm_listeners.h"
#include "time/time_object_record.h"

#include <algorithm>

namespace {

using maxhost::TimeObjectRecord;

TimeObjectRecord *schedulingRecord(t_timeobject *x, const char *call) {
    TimeObjectRecord *t = maxhost::timeRecord(x);
    if (!t)
        return nullptr;
    if (!t->itmClock || (t->flags & TIME_FLAGS_PERMANENT)) {
        // A time object that only holds a value, or a permanent event (placed by its value,
        // never scheduled), cannot be asked to schedule.
        object_error(t->owner, "%s: the time object of %s does not schedule events", call,
                     t->attr->s_name);
        return nullptr;
    }
    return t;
}

double quantumOf(t_timeobject *q) {
    TimeObjectRecord *r = maxhost::timeRecord(q);
    return r ? maxhost::timeTicks(r) : 0.0;
}

void unsetBoth(TimeObjectRecord *t) {
    itmclock_unset(reinterpret_cast<t_itmclock *>(t->itmClock));
    clock_unset(t->clock);
    t->scheduled = false;
}

// Sets the task for interval ticks from now, quantised by quantum ticks.
void scheduleTicks(TimeObjectRecord *t, double interval, double quantum) {
    unsetBoth(t);
    const double now = itm_getticks(t->transport);
    const double at = maxhost::quantizedTicks(now, interval, quantum);
    if (t->flags & TIME_FLAGS_FIXED) {
        // A normal clock only: the time to wait is worked out from the transport now.
        clock_fdelay(t->clock, itm_tickstoms(t->transport, at - now));
    } else {
        itmclock_set(reinterpret_cast<t_itmclock *>(t->itmClock), t->transport, nullptr, at);
    }
    t->scheduled = true;
}

void scheduleInterval(TimeObjectRecord *t, double intervalTicks, double quantum) {
    if (t->fixed && !(quantum > 0.0)) {
        // A fixed value, unquantised, is a plain delay: it passes whether or not the
        // transport runs, as in the platform's objects in ms. Quantised, it needs the
        // transport's boundaries, so it waits on the transport like ticks do.
        unsetBoth(t);
        clock_fdelay(t->clock, maxhost::timeMs(t));
        t->scheduled = true;
        return;
    }
    scheduleTicks(t, intervalTicks, quantum);
}

} // namespace

extern "C" {

void time_schedule(t_timeobject *x, t_timeobject *quantize) {
    if (TimeObjectRecord *t = schedulingRecord(x, "time_schedule"))
        scheduleInterval(t, maxhost::timeTicks(t), quantumOf(quantize));
}

// The second time object is the least interval: the event comes after the value's interval,
// or after the limit's when that is longer, unquantised.
void time_schedule_limit(t_timeobject *x, t_timeobject *quantize) {
    TimeObjectRecord *t = schedulingRecord(x, "time_schedule_limit");
    if (!t)
        return;
    TimeObjectRecord *limit = maxhost::timeRecord(quantize);
    if (!limit) {
        scheduleInterval(t, maxhost::timeTicks(t), 0.0);
        return;
    }
    if (t->fixed && limit->fixed) {
        unsetBoth(t);
        clock_fdelay(t->clock, std::max(maxhost::timeMs(t), maxhost::timeMs(limit)));
        t->scheduled = true;
        return;
    }
    scheduleTicks(t, std::max(maxhost::timeTicks(t), maxhost::timeTicks(limit)), 0.0);
}

// Right now is the current logical time (the task runs from the scheduler, never inside this
// call), or the next boundary of the quantum.
void time_now(t_timeobject *x, t_timeobject *quantize) {
    TimeObjectRecord *t = schedulingRecord(x, "time_now");
    if (!t)
        return;
    const double quantum = quantumOf(quantize);
    if (!(quantum > 0.0)) {
        unsetBoth(t);
        clock_fdelay(t->clock, 0.0);
        t->scheduled = true;
        return;
    }
    scheduleTicks(t, 0.0, quantum);
}

void time_stop(t_timeobject *x) {
    TimeObjectRecord *t = maxhost::timeRecord(x);
    if (t && t->itmClock && !(t->flags & TIME_FLAGS_PERMANENT))
        unsetBoth(t);
}

void time_tick(t_timeobject *x) {
    TimeObjectRecord *t = maxhost::timeRecord(x);
    if (!t)
        return;
    const bool wasSet = t->scheduled;
    if (wasSet)
        unsetBoth(t);
    maxhost::runTimeTask(t);
    // Set again from now for the interval, unless the task itself set it meanwhile.
    if (wasSet && !t->scheduled)
        scheduleInterval(t, maxhost::timeTicks(t), 0.0);
}

double time_calcquantize(t_timeobject *ox, t_itm *vitm, t_timeobject *oq) {
    TimeObjectRecord *t = maxhost::timeRecord(ox);
    if (!t)
        return 0.0;
    t_itm *transport = vitm ? vitm : t->transport;
    const double now = itm_getticks(transport);
    return maxhost::quantizedTicks(now, maxhost::timeTicks(t), quantumOf(oq)) - now;
}

} // extern "C"
