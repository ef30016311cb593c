// The record of a time object: its owner and attribute, the value it holds (in the unit it was
// given), the transport it is on and what schedules its owner's task.
#pragma once

#include "ext.h"
#include "ext_obex.h"
#include "ext_time.h"

namespace maxhost {

struct TimeObjectRecord {
    t_object ob;
    t_object *owner;
    t_symbol *attr;
    method tick;
    long flags;

    // The value. A value given in bars/beats/units keeps them, and its ticks are worked out
    // whenever asked, so a new time signature moves it as the platform's BBUSOURCE says.
    double ticks;
    double ms;
    bool fixed;
    t_symbol *unit;
    bool bbuSource;
    long bbu[3];

    t_itm *transport;   // referenced while the object lives
    t_object *itmClock; // events on the transport (USECLOCK)
    t_clock *clock;     // fixed values, on the scheduler directly (USECLOCK)
    t_qelem *qelem;     // USEQELEM: the task, run at low priority
    bool scheduled;     // a temporary event is waiting

    t_symbol *listenAttr; // time_listen: the owner's attribute told the value in ms
    long listenFlags;
};

// The record of a time object, or null when x is none.
TimeObjectRecord *timeRecord(t_timeobject *x);

// The value's ticks and ms now (bbu worked out at the transport's time signature).
double timeTicks(const TimeObjectRecord *t);
double timeMs(const TimeObjectRecord *t);

// Runs the owner's task now, or at low priority for USEQELEM.
void runTimeTask(TimeObjectRecord *t);

// The owner's record of time objects and its transport name (time_attributes.cpp).
void noteTimeObject(TimeObjectRecord *t);
void forgetTimeObject(TimeObjectRecord *t);
t_itm *ownerTransport(t_object *owner);
void tellListener(TimeObjectRecord *t);

} // namespace maxhost
