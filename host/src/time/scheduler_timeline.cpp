// The timeline of the scheduler: logical time and the events set on it.
#include "time/scheduler_events.h"
#include "time/scheduler_internal.h"

#include <atomic>
#include <exception>
#include <unordered_map>

namespace maxhost {

namespace {

// Read from any thread (gettime), written only by the main thread.
std::atomic<double> now{0.0};

} // namespace

struct Timeline {
    std::set<EventKey> events;
    ~Timeline() {
        // One-shots still set when the process ends are the timeline's to delete.
        std::set<EventKey> left;
        left.swap(events);
        for (const EventKey &k : left) {
            k.event->set_ = false;
            if (k.event->ownedByTimeline())
                delete k.event;
        }
    }
};

namespace {

std::set<EventKey> &timeline() {
    static Timeline t;
    return t.events;
}

std::uint64_t nextOrder = 0;

// How many events each owner has set, so that freeing an object with none (the usual case)
// costs one lookup. An entry stays at 0 (a metro sets and fires for ever) until its owner is
// freed.
std::unordered_map<void *, long> &setCounts() {
    static std::unordered_map<void *, long> m;
    return m;
}

// Counts dropped from setCounts so far: an event's pointer to its owner's count is good while
// this has not changed (the map's elements stay where they are otherwise, rehashing included),
// so a clock re-armed at every tick looks its owner up once.
unsigned long countsDropped = 0;

} // namespace

double logicalNow() {
    return now.load(std::memory_order_relaxed);
}
void setLogicalNow(double t) {
    now.store(t, std::memory_order_relaxed);
}

void TimedEvent::countSet(long delta) {
    if (!ownerCount_ || countsDropped_ != countsDropped) {
        auto &m = setCounts();
        auto it = m.find(owner_);
        if (it == m.end()) {
            if (delta <= 0)
                return;
            it = m.emplace(owner_, 0).first;
        }
        ownerCount_ = &it->second;
        countsDropped_ = countsDropped;
    }
    *ownerCount_ += delta;
}

TimedEvent::~TimedEvent() {
    unset();
}

void TimedEvent::setAt(double when) {
    const double t = logicalNow();
    if (!(when >= t))
        when = t; // a time passed (or NaN) is now: it runs after what is due
    if (set_) {
        spare_ = timeline().extract(position_);
        countSet(-1);
        set_ = false;
    }
    placeOnTimeline(when);
    set_ = true;
    countSet(1);
}

// Keys never collide (each has its own order), so the insertion always takes the node.
void TimedEvent::placeOnTimeline(double when) {
    const EventKey key{when, nextOrder++, this};
    auto &line = timeline();
    // Most events are set for after every other (a metro re-arming): placed at the end with
    // no search of the tree.
    const auto hint = line.empty() || line.rbegin()->when <= when ? line.end() : line.begin();
    if (spare_) {
        spare_.value() = key;
        position_ = line.insert(hint, std::move(spare_));
    } else {
        position_ = line.insert(hint, key);
    }
}

void TimedEvent::unset() {
    if (!set_)
        return;
    spare_ = timeline().extract(position_);
    set_ = false;
    countSet(-1);
}

bool runOneDueEvent(double until, void **ran) {
    auto &line = timeline();
    if (line.empty() || line.begin()->when > until)
        return false;
    const EventKey first = *line.begin();
    TimedEvent *e = first.event;
    // Kept by the event for its next setting; a one-shot that deletes itself in fire() frees it.
    e->spare_ = line.extract(line.begin());
    e->set_ = false;
    e->countSet(-1);
    if (first.when > logicalNow())
        setLogicalNow(first.when);
    if (ran)
        *ran = e->owner();
    ThreadRoleScope timer(ThreadRole::Timer);
    // A C++ exception out of a clock's function (a built-in's, an external's) is reported and
    // stops that call only: the other clocks, and the wait that runs them, go on.
    try {
        e->fire();
    } catch (const std::exception &thrown) {
        object_error(static_cast<t_object *>(e->owner()), "a clock's call failed: %s",
                     thrown.what());
    } catch (...) {
        object_error(static_cast<t_object *>(e->owner()), "a clock's call failed");
    }
    return true;
}

long eventsSet(double *next) {
    auto &line = timeline();
    if (next && !line.empty())
        *next = line.begin()->when;
    return static_cast<long>(line.size());
}

long releaseEventsOf(void *owner) {
    auto &m = setCounts();
    auto found = m.find(owner);
    if (found == m.end())
        return 0;
    const bool none = found->second <= 0;
    m.erase(found);
    ++countsDropped;
    if (none)
        return 0;
    long count = 0;
    auto &line = timeline();
    for (auto it = line.begin(); it != line.end();) {
        TimedEvent *e = it->event;
        ++it; // before unset erases the entry
        if (e->owner() == owner) {
            ++count;
            e->ownerFreed();
        }
    }
    return count;
}

} // namespace maxhost
