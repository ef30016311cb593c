// The timeline of the scheduler: logical time and the events set on it.
#include "time/scheduler_events.h"
#include "time/scheduler_internal.h"

#include <atomic>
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

void countSet(void *owner, long delta) {
    auto &m = setCounts();
    auto it = m.find(owner);
    if (it == m.end()) {
        if (delta > 0)
            m.emplace(owner, delta);
        return;
    }
    it->second += delta;
}

} // namespace

double logicalNow() {
    return now.load(std::memory_order_relaxed);
}
void setLogicalNow(double t) {
    now.store(t, std::memory_order_relaxed);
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
        countSet(owner_, -1);
        set_ = false;
    }
    placeOnTimeline(when);
    set_ = true;
    countSet(owner_, 1);
}

// Keys never collide (each has its own order), so the insertion always takes the node.
void TimedEvent::placeOnTimeline(double when) {
    const EventKey key{when, nextOrder++, this};
    if (spare_) {
        spare_.value() = key;
        position_ = timeline().insert(std::move(spare_)).position;
    } else {
        position_ = timeline().insert(key).first;
    }
}

void TimedEvent::unset() {
    if (!set_)
        return;
    spare_ = timeline().extract(position_);
    set_ = false;
    countSet(owner_, -1);
}

bool runOneDueEvent(double until) {
    auto &line = timeline();
    if (line.empty() || line.begin()->when > until)
        return false;
    const EventKey first = *line.begin();
    TimedEvent *e = first.event;
    // Kept by the event for its next setting; a one-shot that deletes itself in fire() frees it.
    e->spare_ = line.extract(line.begin());
    e->set_ = false;
    countSet(e->owner_, -1);
    if (first.when > logicalNow())
        setLogicalNow(first.when);
    ThreadRoleScope timer(ThreadRole::Timer);
    e->fire();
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
