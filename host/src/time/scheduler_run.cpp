// Letting logical time pass: each scheduler pass runs the events due at one time, then the
// low-priority queue, as Max's main thread serves the queue between scheduler polls.
#include "time/scheduler_events.h"
#include "time/scheduler_internal.h"

#include "maxhost/host.h"

namespace {

maxhost_pacer_fn pacer = nullptr;
void *pacerContext = nullptr;

// More events than this at one instant means events setting each other for "now" for ever (a
// clock that sets itself with no delay): time stops there, with a console line naming the box
// whose event was the last to run.
constexpr long kMaxEventsPerInstant = 1000000;

// The scheduler's resolution: events less than this apart are one instant for the limit
// above, as Max's scheduler runs every event due within one of its 1 ms polls together. Without
// it a delay of 1e-300 ms set again by its own output would make each event an instant of its
// own, time would creep on by denormal steps, and a wait would never end.
constexpr double kSchedulerResolutionMs = 1.0;

// Hands over, then runs the queue. False when the queue had to stop.
bool serveMainThread() {
    if (!maxhost::handedOverWaiting() && maxhost::lowPriorityQueueEmpty())
        return true;
    maxhost::releaseVectorFloatMode();
    maxhost::takeHandedOver();
    return maxhost::runLowPriorityQueue();
}

void pace(double from, double to) {
    if (!pacer)
        return;
    maxhost::releaseVectorFloatMode();
    pacer(pacerContext, from, to);
}

// The vectors of one maxhost_advance keep their float mode between them while nothing else
// runs; it is put back however the call ends.
struct FloatModeHold {
    FloatModeHold() { maxhost::holdVectorFloatMode(true); }
    ~FloatModeHold() { maxhost::holdVectorFloatMode(false); }
    FloatModeHold(const FloatModeHold &) = delete;
    FloatModeHold &operator=(const FloatModeHold &) = delete;
};

enum class EventRun { Done, Failed, AudioChanged };

// Runs every event due before limit (at limit too when inclusive), pass by pass, each pass
// followed by the queue; stops early when audio was started or stopped meanwhile.
EventRun runEventsThrough(double limit, bool inclusive, long epoch) {
    double instantStart = maxhost::logicalNow();
    long runs = 0;
    for (;;) {
        double next = 0;
        if (maxhost::eventsSet(&next) == 0 || next > limit || (!inclusive && next == limit))
            return EventRun::Done;
        maxhost::releaseVectorFloatMode();
        if (next > maxhost::logicalNow())
            pace(maxhost::logicalNow(), next);
        // One pass: every event due now, those they set for now included, then the queue.
        const double instant = maxhost::logicalNow() > next ? maxhost::logicalNow() : next;
        if (!(instant - instantStart < kSchedulerResolutionMs)) {
            instantStart = instant;
            runs = 0;
        }
        void *ran = nullptr;
        while (maxhost::runOneDueEvent(instant, &ran)) {
            if (++runs == kMaxEventsPerInstant) {
                object_error(static_cast<t_object *>(ran),
                             "scheduler: %ld events within %g ms of %g ms, each setting more for "
                             "the same time; time stops here",
                             kMaxEventsPerInstant, kSchedulerResolutionMs, instantStart);
                return EventRun::Failed;
            }
        }
        if (!serveMainThread())
            return EventRun::Failed;
        if (maxhost::audioEpoch() != epoch)
            return EventRun::AudioChanged;
    }
}

} // namespace

namespace maxhost {

void forgetOwner(void *x) {
    const long events = releaseEventsOf(x);
    if (events > 0)
        object_warn(static_cast<t_object *>(x),
                    "freed with %ld clock%s or scheduled call%s still set; they will not run",
                    events, events == 1 ? "" : "s", events == 1 ? "" : "s");
    forgetQueuedFor(x);
    dropHandedOver(x);
}

} // namespace maxhost

extern "C" {

double maxhost_now(void) {
    return maxhost::logicalNow();
}

void maxhost_set_time_pacer(maxhost_pacer_fn fn, void *ctx) {
    pacer = fn;
    pacerContext = ctx;
}

t_max_err maxhost_advance(double ms) {
    if (!(ms >= 0))
        return MAX_ERR_GENERIC;
    const double target = maxhost::logicalNow() + ms;
    if (!serveMainThread())
        return MAX_ERR_GENERIC;
    FloatModeHold hold;
    for (;;) {
        // With audio on, time moves to the next vector's start at most (events due at or after
        // it wait for it), the vector is computed, and on.
        double vectorStart = 0;
        const bool audio = maxhost::nextVectorStart(&vectorStart) && vectorStart <= target;
        const long epoch = maxhost::audioEpoch();
        const double limit = audio ? vectorStart : target;
        switch (runEventsThrough(limit, !audio, epoch)) {
        case EventRun::Failed: return MAX_ERR_GENERIC;
        case EventRun::AudioChanged: continue;
        case EventRun::Done: break;
        }
        if (!audio || vectorStart == target)
            break;
        if (vectorStart > maxhost::logicalNow()) {
            pace(maxhost::logicalNow(), vectorStart);
            maxhost::setLogicalNow(vectorStart);
        }
        maxhost::computeAudioVector();
        if (!serveMainThread())
            return MAX_ERR_GENERIC;
    }
    if (target > maxhost::logicalNow()) {
        pace(maxhost::logicalNow(), target);
        maxhost::setLogicalNow(target);
    }
    return MAX_ERR_NONE;
}

t_max_err maxhost_run_queued(void) {
    return serveMainThread() ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

long maxhost_pending_clocks(double *next_ms) {
    return maxhost::eventsSet(next_ms);
}

} // extern "C"
