// The chain of deliveries in progress: a message that reaches an inlet, whose method sends
// out of an outlet into the next box, and so on, each delivery nested in the one before.
//
// What stops a chain. A long chain is no fault: a patch of 100 000 boxes in a row runs to its
// end. A loop is: a message that would enter a box already entered kMaxReentries times by
// the deliveries still in progress is dropped, and so is every message after it until the
// outermost delivery returns (as Max stops a patch on a stack overflow: a loop that fans out
// would otherwise go on through every branch, 2^depth messages for two cords). A chain deeper
// than kMaxChain hops is stopped the same way, so that a loop through a million boxes cannot
// take all the memory either.
//
// The stack. A delivery that finds less than kStackMargin bytes left on its thread's stack
// carries on on a fresh thread with a stack of kStackSegment bytes, the calling thread waiting
// for it to finish: deliveries stay synchronous and in order, and the chain is only bounded by
// the limits above. Segments are mapped on demand, so only the depth really reached costs
// memory.
#pragma once

#include "ext.h"

#include <cstddef>
#include <pthread.h>

namespace maxhost {

constexpr long kMaxReentries = 512;
// The first deliveries of a chain are only noted in a small array; counting re-entries per box
// starts when a chain grows beyond it, so the short chains of everyday messages cost no
// hashing. A box cannot have been entered kMaxReentries times within this prefix.
constexpr long kCountFrom = 64;
// Below this depth the stack surely has room: no need to measure it.
constexpr long kMeasureFrom = 32;
static_assert(kMeasureFrom <= kCountFrom, "a shallow delivery is noted in the prefix");
constexpr long kMaxChain = 1000000;
constexpr std::size_t kStackMargin = std::size_t(1) << 20;
constexpr std::size_t kStackSegment = std::size_t(256) << 20;

// Takes x's delivery of s into the chain for its lifetime, unless the chain must stop (then
// entered() is false, the stop has been reported once, and nothing was taken).
// The chain in progress on this host; read through ChainEntry only.
struct ChainState {
    long depth = 0;
    // Set when the chain is stopped, cleared when its outermost delivery returns.
    bool overflowed = false;
    t_object *prefix[kCountFrom];
};
extern ChainState chain;

class ChainEntry {
public:
    // The everyday delivery, a short chain not stopped, is decided here inline: every message
    // passes this way, twice for a message through one box.
    ChainEntry(t_object *x, t_symbol *s) : x_(x), s_(s) {
        if (!chain.overflowed && chain.depth < kCountFrom) {
            chain.prefix[chain.depth++] = x;
            entered_ = true;
        } else {
            enterDeep();
        }
    }
    ~ChainEntry() {
        if (!entered_)
            return;
        if (counted_) {
            leaveDeep();
        } else if (--chain.depth == 0) {
            chain.overflowed = false;
        }
    }
    ChainEntry(const ChainEntry &) = delete;
    ChainEntry &operator=(const ChainEntry &) = delete;
    bool entered() const { return entered_; }

    // Whether this delivery is shallow enough that the stack surely has room: the caller may
    // then deliver directly, without withStackRoom.
    bool shallow() const { return chain.depth < kMeasureFrom; }

    // Runs body(context) here when the stack has room, else on a fresh stack segment. False,
    // with nothing run and the chain stopped (reported), when no segment could be made.
    bool withStackRoom(void (*body)(void *), void *context) {
        if (chain.depth < kMeasureFrom) {
            body(context);
            return true;
        }
        return withStackRoomDeep(body, context);
    }

private:
    void enterDeep();
    void leaveDeep();
    bool withStackRoomDeep(void (*body)(void *), void *context);
    void stop(const char *why);
    t_object *x_;
    t_symbol *s_;
    bool entered_ = false;
    bool counted_ = false; // x_ is in the re-entry counts
};

// The everyday delivery on its own: a chain not stopped and shallow enough that the stack surely
// has room, where a ChainEntry would decide nothing. It keeps no flags, so the delivery around it
// stays a few instructions; when fits() is false the caller takes a ChainEntry instead.
class ShallowChainEntry {
public:
    static bool fits() { return !chain.overflowed && chain.depth + 1 < kMeasureFrom; }
    explicit ShallowChainEntry(t_object *x) { chain.prefix[chain.depth++] = x; }
    ~ShallowChainEntry() {
        if (--chain.depth == 0)
            chain.overflowed = false;
    }
    ShallowChainEntry(const ShallowChainEntry &) = delete;
    ShallowChainEntry &operator=(const ShallowChainEntry &) = delete;
};

// The thread that the current delivery runs for: the calling thread, or for a delivery on a
// stack segment the thread that started the chain (which waits for it). Checks such as "on
// the main thread" should ask about this one.
pthread_t chainThread();

} // namespace maxhost
