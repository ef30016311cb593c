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
constexpr long kMaxChain = 1000000;
constexpr std::size_t kStackMargin = std::size_t(1) << 20;
constexpr std::size_t kStackSegment = std::size_t(256) << 20;

// Takes x's delivery of s into the chain for its lifetime, unless the chain must stop (then
// entered() is false, the stop has been reported once, and nothing was taken).
class ChainEntry {
  public:
    ChainEntry(t_object *x, t_symbol *s);
    ~ChainEntry();
    ChainEntry(const ChainEntry &) = delete;
    ChainEntry &operator=(const ChainEntry &) = delete;
    bool entered() const { return entered_; }

    // Runs body(context) here when the stack has room, else on a fresh stack segment. False,
    // with nothing run and the chain stopped (reported), when no segment could be made.
    bool withStackRoom(void (*body)(void *), void *context);

  private:
    void stop(const char *why);
    t_object *x_;
    t_symbol *s_;
    bool entered_ = false;
    bool counted_ = false; // x_ is in the re-entry counts
};

// The thread that the current delivery runs for: the calling thread, or for a delivery on a
// stack segment the thread that started the chain (which waits for it). Checks such as "on
// the main thread" should ask about this one.
pthread_t chainThread();

} // namespace maxhost
