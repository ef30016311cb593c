// Which of Max's threads the running code stands for. The thread that loads the host is the
// main thread; the scheduler pass runs on it but plays the timer thread, as Max's scheduler
// does with Overdrive on, so that defer and systhread_istimerthread answer as they do there.
#include "time/scheduler_internal.h"

#include <thread>

namespace maxhost {

namespace {

const std::thread::id mainThreadId = std::this_thread::get_id();

ThreadRole &role() {
    thread_local ThreadRole r =
        std::this_thread::get_id() == mainThreadId ? ThreadRole::Main : ThreadRole::Other;
    return r;
}

} // namespace

ThreadRole currentThreadRole() {
    return role();
}

ThreadRoleScope::ThreadRoleScope(ThreadRole r) : saved_(role()) {
    role() = r;
}
ThreadRoleScope::~ThreadRoleScope() {
    role() = saved_;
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
