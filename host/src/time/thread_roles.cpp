// Which of Max's threads the running code stands for. The thread that loads the host is the
// main thread; the scheduler pass runs on it but plays the timer thread, as Max's scheduler
// does with Overdrive on, so that defer and systhread_istimerthread answer as they do there.
#include "time/scheduler_internal.h"

#include <thread>

namespace maxhost {

namespace {

const std::thread::id mainThreadId = std::this_thread::get_id();

// Every vector and every event changes the role twice, so the thread's slot is read without a
// call: constant-initialised (no guard to test) and MAXHOST_FAST_TLS.
// The thread's role, Unset until first asked.
enum class Slot : unsigned char { Unset, Main, Timer, Other };
thread_local Slot slot MAXHOST_FAST_TLS = Slot::Unset;

ThreadRole toRole(Slot s) {
    return s == Slot::Main    ? ThreadRole::Main
           : s == Slot::Timer ? ThreadRole::Timer
                              : ThreadRole::Other;
}
Slot toSlot(ThreadRole r) {
    return r == ThreadRole::Main ? Slot::Main : r == ThreadRole::Timer ? Slot::Timer : Slot::Other;
}

ThreadRole role() {
    if (slot == Slot::Unset)
        slot = std::this_thread::get_id() == mainThreadId ? Slot::Main : Slot::Other;
    return toRole(slot);
}

} // namespace

ThreadRole currentThreadRole() {
    return role();
}

ThreadRoleScope::ThreadRoleScope(ThreadRole r) : saved_(role()) {
    slot = toSlot(r);
}
ThreadRoleScope::~ThreadRoleScope() {
    slot = toSlot(saved_);
}

} // namespace maxhost

extern "C" {

short systhread_ismainthread(void) {
    return maxhost::currentThreadRole() == maxhost::ThreadRole::Main ? 1 : 0;
}

short systhread_istimerthread(void) {
    return maxhost::currentThreadRole() == maxhost::ThreadRole::Timer ? 1 : 0;
}

} // extern "C"
