// Calls made on other threads that belong to the main thread (setting clocks and qelems,
// deferring): kept in order under a lock, and run by the main thread at its next pass.
#include "time/scheduler_internal.h"

#include <mutex>
#include <utility>
#include <atomic>
#include <deque>

namespace maxhost {

namespace {

struct HandedOver {
    void *target;
    std::function<void()> op;
};

std::mutex &inboxLock() {
    static std::mutex m;
    return m;
}

// How many ops wait, readable without the lock: freeing an object asks each time, and
// almost always nothing waits.
std::atomic<std::size_t> waiting{0};

std::deque<HandedOver> &inbox() {
    static std::deque<HandedOver> v;
    return v;
}

} // namespace

void handToMainThread(void *target, std::function<void()> op) {
    std::lock_guard<std::mutex> hold(inboxLock());
    inbox().push_back(HandedOver{target, std::move(op)});
    waiting.store(inbox().size());
}

bool handedOverWaiting() {
    return waiting.load(std::memory_order_relaxed) != 0;
}

void takeHandedOver() {
    if (waiting.load() == 0)
        return; // what comes meanwhile is taken at the next pass
    std::size_t count;
    {
        std::lock_guard<std::mutex> hold(inboxLock());
        count = inbox().size();
    }
    // One at a time, each run outside the lock: an op may free what a later one targets (which
    // drops that one), or hand over more. What is handed over meanwhile waits for the next pass.
    for (; count > 0; --count) {
        HandedOver h;
        {
            std::lock_guard<std::mutex> hold(inboxLock());
            if (inbox().empty())
                return;
            h = std::move(inbox().front());
            inbox().pop_front();
            waiting.store(inbox().size());
        }
        h.op();
    }
}

void dropHandedOver(void *target) {
    if (waiting.load() == 0)
        return;
    std::lock_guard<std::mutex> hold(inboxLock());
    auto &v = inbox();
    for (auto it = v.begin(); it != v.end();)
        it = it->target == target ? v.erase(it) : it + 1;
    waiting.store(v.size());
}

} // namespace maxhost
