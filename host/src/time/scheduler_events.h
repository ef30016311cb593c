// The scheduler's timeline: events ordered by logical time, then by the order they were set.
#pragma once

#include "ext.h"

#include <cstdint>
#include <set>

namespace maxhost {

class TimedEvent;

struct EventKey {
    double when;
    std::uint64_t order;
    TimedEvent *event;
    bool operator<(const EventKey &o) const {
        return when < o.when || (when == o.when && order < o.order);
    }
};

// What runs when its time comes: a clock, or a one-shot scheduled call.
class TimedEvent {
public:
    explicit TimedEvent(void *owner) : owner_(owner) {}
    virtual ~TimedEvent();
    TimedEvent(const TimedEvent &) = delete;
    TimedEvent &operator=(const TimedEvent &) = delete;

    // Sets the event for the logical time when (now, if that has passed); a set event moves.
    void setAt(double when);
    void unset();
    bool isSet() const { return set_; }
    void *owner() const { return owner_; }
    // Called once it has been taken off the timeline. A one-shot deletes itself here; a clock's
    // callback may free the clock, so nothing touches the event after fire() returns.
    virtual void fire() = 0;
    // Its owner was freed with the event set: a clock is unset (its owner still frees it),
    // a one-shot deletes itself.
    virtual void ownerFreed() { unset(); }
    // True for what the timeline owns and deletes when the process ends with it still set.
    virtual bool ownedByTimeline() const { return false; }

private:
    friend bool runOneDueEvent(double until, void **ran);
    friend struct Timeline;
    void *owner_;
    bool set_ = false;
    std::set<EventKey>::iterator position_;
    // The timeline's node of this event while it is not set, kept to be set again: a clock
    // re-armed at every tick (a metro, a line~ from its perform routine) allocates nothing.
    std::set<EventKey>::node_type spare_;
    // Its owner's count of events set (scheduler_timeline.cpp), found once: valid while no
    // count was dropped since (countsDropped_ is the drop count it was found at).
    long *ownerCount_ = nullptr;
    unsigned long countsDropped_ = 0;
    void placeOnTimeline(double when);
    void countSet(long delta);
};

// Takes the earliest event due at or before until off the timeline, moves logical time to
// it and fires it, in the timer thread's role. False when none is due.
bool runOneDueEvent(double until, void **ran = nullptr);
// The number of events set, and the time of the earliest (when there is one).
long eventsSet(double *next);
void setLogicalNow(double t);
// Calls ownerFreed on every event of the owner's that is set; answers how many there were.
long releaseEventsOf(void *owner);

} // namespace maxhost
