#include "messages/delivery_chain.h"
#include "system/stack_limits.h"
#include "time/scheduler_internal.h"

#include <exception>
#include <new>
#include <unordered_map>

namespace maxhost {

ChainState chain;

namespace {

static_assert(kCountFrom < kMaxReentries, "the prefix must hold fewer entries than a loop");
static_assert(kMaxReentries == 512, "the report below names the limit");
long &depth = chain.depth;
bool &overflowed = chain.overflowed;
t_object *(&prefix)[kCountFrom] = chain.prefix;
// Entries per box of the whole chain, once it is deeper than the prefix; keyed by address
// only (never followed), so a box freed by a delivery of its own is no danger.
std::unordered_map<t_object *, long> &reentries() {
    static auto *counts = new std::unordered_map<t_object *, long>;
    return *counts;
}

// The lowest address of this thread's stack, or null when the system does not say.
struct StackBounds {
    bool known = false;
    char *low = nullptr;
};
thread_local StackBounds bounds;
thread_local bool onSegment = false;
thread_local pthread_t segmentOwner;

bool stackHasRoom() {
    if (!bounds.known) {
        bounds.known = true;
        char *low = nullptr, *high = nullptr;
        if (maxhost::currentStackLimits(low, high))
            bounds.low = low;
    }
    if (!bounds.low)
        return true;
    // The frame address, not a local's: with a sanitizer's fake stack a local may live elsewhere.
    auto *here = static_cast<char *>(__builtin_frame_address(0));
    return here > bounds.low && static_cast<std::size_t>(here - bounds.low) > kStackMargin;
}

struct Segment {
    void (*body)(void *);
    void *context;
    pthread_t owner;
    ThreadRole role; // the stack segment goes on as the thread it continues, not as another thread
    std::exception_ptr error;
};

void *segmentMain(void *p) {
    auto *job = static_cast<Segment *>(p);
    onSegment = true;
    segmentOwner = job->owner;
    ThreadRoleScope asOwner(job->role);
    try {
        job->body(job->context);
    } catch (...) {
        job->error = std::current_exception(); // thrown again on the waiting thread
    }
    return nullptr;
}

} // namespace

void ChainEntry::enterDeep() {
    t_object *const x = x_;
    if (overflowed)
        return;
    if (depth >= kMaxChain) {
        stop("the chain of deliveries is a million deep");
        return;
    }
    if (depth < kCountFrom) {
        prefix[depth] = x;
    } else {
        try {
            auto &counts = reentries();
            if (counts.empty())
                for (t_object *p : prefix)
                    ++counts[p];
            long &n = counts[x];
            if (n >= kMaxReentries) {
                stop("a loop: it would enter a box that the chain has entered 512 times");
                return;
            }
            ++n;
        } catch (const std::bad_alloc &) {
            stop("no memory to follow a deeper chain");
            return;
        }
        counted_ = true;
    }
    ++depth;
    entered_ = true;
}

void ChainEntry::leaveDeep() {
    --depth;
    {
        auto &counts = reentries();
        if (depth == kCountFrom) {
            counts.clear(); // back within the prefix
        } else {
            auto it = counts.find(x_);
            if (it != counts.end() && --it->second == 0)
                counts.erase(it);
        }
    }
    if (depth == 0)
        overflowed = false;
}

void ChainEntry::stop(const char *why) {
    overflowed = true;
    object_error(x_,
                 "stack overflow: message %s dropped (%s), and every message until the "
                 "chain that led here has returned",
                 s_->s_name, why);
}

bool ChainEntry::withStackRoomDeep(void (*body)(void *), void *context) {
    if (stackHasRoom()) {
        body(context);
        return true;
    }
    Segment job{body, context, chainThread(), currentThreadRole(), nullptr};
    pthread_attr_t attr;
    bool made = false;
    pthread_t thread;
    if (pthread_attr_init(&attr) == 0) {
        made = pthread_attr_setstacksize(&attr, kStackSegment) == 0 &&
               pthread_create(&thread, &attr, segmentMain, &job) == 0;
        pthread_attr_destroy(&attr);
    }
    if (!made) {
        stop("no memory for a deeper stack");
        return false;
    }
    pthread_join(thread, nullptr);
    if (job.error)
        std::rethrow_exception(job.error);
    return true;
}

pthread_t chainThread() {
    return onSegment ? segmentOwner : pthread_self();
}

} // namespace maxhost
