// The host's scheduler, its low-priority queue and the hand-over from other threads: what the
// parts of the runtime share with each other.
#pragma once

#include "ext.h"

#include <functional>

namespace maxhost {

// A thread-local read on every vector goes in the static TLS block on ELF systems: one load,
// not a call to __tls_get_addr. The library is linked by what uses it (or opened early, within
// glibc's reserve for that), and the few bytes marked so fit.
#if defined(__ELF__)
#define MAXHOST_FAST_TLS __attribute__((tls_model("initial-exec")))
#else
#define MAXHOST_FAST_TLS
#endif

// Which of Max's threads the running code stands for (see ext_systhread.h).
enum class ThreadRole { Main, Timer, Other };
ThreadRole currentThreadRole();

// Plays a role for a scope: the scheduler pass is the timer thread, the queue the main one.
class ThreadRoleScope {
public:
    explicit ThreadRoleScope(ThreadRole role);
    ~ThreadRoleScope();
    ThreadRoleScope(const ThreadRoleScope &) = delete;
    ThreadRoleScope &operator=(const ThreadRoleScope &) = delete;

private:
    ThreadRole saved_;
};

// True when the caller is on a thread of its own, whose calls go through the inbox.
inline bool onOtherThread() {
    return currentThreadRole() == ThreadRole::Other;
}

// From another thread: op runs on the main thread at its next scheduler pass. target is what
// op works on (a clock, a qelem, an object), so that freeing it drops the op.
void handToMainThread(void *target, std::function<void()> op);
// On the main thread: runs what other threads handed over, in the order they did.
void takeHandedOver();
// Whether anything waits to be taken (read without the lock: what comes meanwhile waits for
// the next pass).
bool handedOverWaiting();
// Drops what was handed over for target.
void dropHandedOver(void *target);

double logicalNow();

// Runs the low-priority queue until it is empty (what its calls queue runs too). False when
// it had to stop because calls kept queueing more at one instant.
// True while the low-priority queue runs a call on this thread (sched_isinqueue).
bool runningLowPriorityQueue();
bool runLowPriorityQueue();
bool lowPriorityQueueEmpty();
// Queues fn(ob, sym, argc, argv) with a copy of the atoms; usurp replaces the atoms of a call
// of the same fn for the same ob already waiting, which keeps its place.
void queueDeferredCall(void *ob, method fn, t_symbol *sym, long argc, const t_atom *argv,
                       bool front, bool usurp);

// Called when x is freed, after its free method: the clocks, scheduled calls, qelems and
// deferred calls still waiting for it are dropped, so none reaches a freed object.
void forgetOwner(void *x);
void forgetQueuedFor(void *x); // the low-priority queue's part

// The audio side of the scheduler, which the audio room fills in: while audio is on, time
// advances one signal vector at a time. nextVectorStart answers false when audio is off, else
// the logical time at which the next vector to compute starts; the epoch changes whenever
// audio starts or stops.
// A vector runs with denormals flushed, and the processor's own mode is put back before other
// code runs. holdFloatMode(true) lets the mode stay set after a vector, so that vectors with
// nothing to run between them change it once; whoever holds it calls releaseFloatMode before
// running anything else (an event, the queue, the pacer) and holdFloatMode(false) at the end.
// The audio side's state is read in place (asked before every vector, a call each would be a
// good part of a light vector's cost).
struct VectorClock {
    const bool *on;
    const double *nextVectorStartMs;
    const long *epoch;
    void (*computeVector)();
    void (*holdFloatMode)(bool hold);
    void (*releaseFloatMode)();
};
void setVectorClock(const VectorClock *clock);
bool nextVectorStart(double *ms);
void computeAudioVector();
long audioEpoch();
void holdVectorFloatMode(bool hold);
void releaseVectorFloatMode();

// A method of one of the deferred forms (A_DEFER...), called as its form says.
void callDeferredMethod(t_object *x, method fn, short form, t_symbol *s, long ac, t_atom *av);

} // namespace maxhost
