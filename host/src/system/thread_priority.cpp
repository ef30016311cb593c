// Thread priorities (systhread_setpriority, systhread_getpriority) on the POSIX scheduler. The
// platform's scale runs from -32 (lowest) through 0 (the default) to 32 (highest); Linux gives
// ordinary threads no priorities of their own within the default policy, so the scale is
// carried by the policy: above 0 the round-robin real-time policy at a matching level (which
// needs the privilege to run in real time: without it the thread keeps its priority and the
// console says so), 0 the default policy, below 0 the batch policy and, for the lowest half,
// the idle one.
#include "ext.h"

#include <map>
#include <mutex>

#include <pthread.h>
#include <sched.h>

namespace {

pthread_t fromHandle(t_systhread h) {
    pthread_t t{};
    __builtin_memcpy(&t, &h, sizeof t);
    return t;
}

int clampPriority(int p) {
    return p < -32 ? -32 : (p > 32 ? 32 : p);
}

// The level asked for each thread, given back while the thread's policy is the one it made:
// the policies are coarser than the scale.
std::mutex &askedLock() {
    static std::mutex m;
    return m;
}
std::map<t_systhread, int> &asked() {
    static std::map<t_systhread, int> all;
    return all;
}

int policyFor(int p) {
    if (p > 0)
        return SCHED_RR;
#ifdef SCHED_IDLE
    if (p <= -16)
        return SCHED_IDLE;
#endif
#ifdef SCHED_BATCH
    if (p < 0)
        return SCHED_BATCH;
#endif
    return SCHED_OTHER;
}

int levelFor(int policy, int p) {
    if (policy != SCHED_RR)
        return 0;
    const int low = sched_get_priority_min(SCHED_RR);
    const int high = sched_get_priority_max(SCHED_RR);
    return low + (p - 1) * (high - low) / 31;
}

// The scale's value for a policy when nothing was asked (or the policy changed since).
int scaleOf(int policy, int level) {
    if (policy == SCHED_RR || policy == SCHED_FIFO) {
        const int low = sched_get_priority_min(policy);
        const int high = sched_get_priority_max(policy);
        return high > low ? 1 + (level - low) * 31 / (high - low) : 1;
    }
#ifdef SCHED_IDLE
    if (policy == SCHED_IDLE)
        return -32;
#endif
#ifdef SCHED_BATCH
    if (policy == SCHED_BATCH)
        return -8;
#endif
    return 0;
}

} // namespace

extern "C" {

void systhread_setpriority(t_systhread thread, int priority) {
    const pthread_t t = thread ? fromHandle(thread) : pthread_self();
    const t_systhread key = thread ? thread : systhread_self();
    const int p = clampPriority(priority);
    sched_param param{};
    param.sched_priority = levelFor(policyFor(p), p);
    const int err = pthread_setschedparam(t, policyFor(p), &param);
    if (err != 0) {
        error("systhread_setpriority: priority %d %s; the thread keeps its priority", p,
              p > 0 ? "needs the privilege to run in real time" : "is refused by the system");
        return;
    }
    std::lock_guard<std::mutex> hold(askedLock());
    asked()[key] = p;
}

int systhread_getpriority(t_systhread thread) {
    const pthread_t t = thread ? fromHandle(thread) : pthread_self();
    const t_systhread key = thread ? thread : systhread_self();
    int policy = SCHED_OTHER;
    sched_param param{};
    if (pthread_getschedparam(t, &policy, &param) != 0)
        return 0;
    std::lock_guard<std::mutex> hold(askedLock());
    auto found = asked().find(key);
    if (found != asked().end() && policyFor(found->second) == policy &&
        levelFor(policy, found->second) == param.sched_priority)
        return found->second;
    return scaleOf(policy, param.sched_priority);
}

} // extern "C"
