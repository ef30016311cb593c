// The older calls about time and threads: the scheduler's time under its other names, the
// system timer, which part of the host is running, interrupt lockout and event numbers, and
// the system's low-priority queue.
#include "ext.h"
#include "ext_systime.h"
#include "time/scheduler_internal.h"

#include <atomic>

namespace {
std::atomic<short> lockout{0};
std::atomic<long> eventNumber{0};
} // namespace

extern "C" {

// The host has no external clock to follow: the time of the scheduler is the one time.
long getschedtime(void) {
    return gettime();
}

long getexttime(void) {
    return gettime();
}

// The system's milliseconds (not the logical time), as an object times real work with it.
double systimer_gettime(void) {
    return static_cast<double>(systime_ms());
}

// A scheduler pass stands for Max's timer thread ("interrupt level"), the low-priority queue
// for its main thread.
short sched_isinpoll(void) {
    return systhread_istimerthread();
}

short sched_isinqueue(void) {
    return maxhost::runningLowPriorityQueue() ? 1 : 0;
}

long isr(void) {
    return systhread_istimerthread();
}

// Nothing here is interrupted part-way (the scheduler runs between events on the main thread),
// so there is nothing to lock out; the setting is kept and the previous one answered, as an
// external that saves and restores it expects.
short lockout_set(short n) {
    return lockout.exchange(n);
}

// Event numbers: a count of events an external marks, starting at 0.
void evnum_incr(void) {
    ++eventNumber;
}

long evnum_get(void) {
    return eventNumber.load();
}

// The platform's queue below the low-priority one: here the same queue, at its back.
void *defer_sys_low(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv) {
    return defer_low(ob, fn, sym, argc, argv);
}

} // extern "C"
