// Objects subscribed to the console's errors: each is sent "error" with the atoms of every error
// line, through the low-priority queue.
#include "vortadsp/ShortCount.h"
#include "ext.h"
#include "ext_obex.h"
#include "ext_obex_util.h"
#include "objects/objects.h"
#include "system/console_listener.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace {

std::mutex &subscriberLock() {
    static std::mutex *m = new std::mutex; // never destroyed: errors are posted until the end
    return *m;
}

std::vector<t_object *> &subscribers() {
    static std::vector<t_object *> *s = new std::vector<t_object *>;
    return *s;
}

// How many objects are subscribed: object_free unsubscribes every object it frees, and most
// frees then cost one load.
std::atomic<long> subscriberCount{0};

// Set while a subscriber's "error" method runs on this thread: an error it posts itself is
// not sent round again, or one error would feed itself for ever.
thread_local bool telling = false;

bool subscribed(t_object *x) {
    std::lock_guard<std::mutex> hold(subscriberLock());
    const auto &s = subscribers();
    return std::find(s.begin(), s.end(), x) != s.end();
}

// Runs from the queue: the object may have unsubscribed, or gone, since the error was posted.
void tellOne(t_object *x, t_symbol *s, short argc, t_atom *argv) {
    if (!maxhost::isLiveObject(x) || !subscribed(x))
        return;
    telling = true;
    typedmess(x, s, argc, argv);
    telling = false;
}

// The text as atoms, queued for each subscriber: the error may come from any thread, and the
// "error" method runs on the main one, after the event that posted it, as Max delivers it.
void hearError(const char *text) {
    if (telling)
        return;
    // An error posted on the way (out of memory in the queue, say) is not heard again here.
    telling = true;
    struct Done {
        ~Done() { telling = false; }
    } done;
    std::vector<t_object *> now;
    {
        std::lock_guard<std::mutex> hold(subscriberLock());
        try {
            now = subscribers();
        } catch (const std::bad_alloc &) {
            return; // the error line itself has been posted; only its copies are lost
        }
    }
    if (now.empty())
        return;
    long ac = 0;
    t_atom *av = nullptr;
    if (atom_setparse(&ac, &av, text) != MAX_ERR_NONE)
        return;
    short count = 0;
    if (!vortadsp::FitsShortCount(ac, count)) {
        // Passing the first 32767 words on would tell subscribers a different error.
        post("error subscribers: an error of %ld words is too long to pass on", ac);
        sysmem_freeptr(av);
        return;
    }
    for (t_object *x : now)
        defer_low(x, reinterpret_cast<method>(tellOne), gensym("error"), count, av);
    sysmem_freeptr(av);
}

} // namespace

extern "C" {

// The object's "error" method (A_GIMME) is sent the atoms of each error posted from now on.
// Subscribing twice sends each error once.
void error_subscribe(t_object *x) {
    if (!x)
        return;
    try {
        std::lock_guard<std::mutex> hold(subscriberLock());
        auto &s = subscribers();
        if (std::find(s.begin(), s.end(), x) == s.end()) {
            s.push_back(x);
            subscriberCount.store(static_cast<long>(s.size()));
        }
    } catch (const std::bad_alloc &) {
        error("error_subscribe: out of memory, the object is not subscribed");
        return;
    }
    maxhost::setErrorListener(hearError);
}

// object_free calls it for every object it frees, so that a freed object is told nothing.
void error_unsubscribe(t_object *x) {
    if (subscriberCount.load() == 0)
        return;
    std::lock_guard<std::mutex> hold(subscriberLock());
    auto &s = subscribers();
    s.erase(std::remove(s.begin(), s.end(), x), s.end());
    subscriberCount.store(static_cast<long>(s.size()));
}

} // extern "C"
