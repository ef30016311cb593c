// The time limit of a call into a script, and the hook the engine asks while it runs
// (duk_config.h.in switches the hook on).
#include "js/js_time_limit.h"

#include "js/js_engine.h"

namespace maxhost_tool {

namespace {
// A few seconds: far beyond what a message handler takes, short enough that a patch with an
// endless loop goes on soon after the error.
double time_limit_ms = 5000.0;
} // namespace

double jsTimeLimitMs() {
    return time_limit_ms;
}

void setJsTimeLimitMs(double ms) {
    time_limit_ms = ms;
}

void JsDeadline::enter() {
    if (depth_++ > 0)
        return;
    limited_ = time_limit_ms > 0;
    checks_ = 0;
}

void JsDeadline::leave() {
    --depth_;
}

bool JsDeadline::passed() {
    // Outside a call (the engine freeing its objects, say) nothing is stopped.
    if (depth_ == 0 || !limited_)
        return false;
    // The engine checks once as each call from the host begins and then every 256K
    // instructions. The clock is read from the second check on, so that a short call (most
    // handlers: a few dozen instructions) never reads it: the limit then counts from that many
    // instructions into the call (well under a millisecond), which a limit of seconds does not
    // notice.
    if (checks_ < 2 && ++checks_ == 1)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (checks_ == 2) {
        checks_ = 3;
        at_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double, std::milli>(time_limit_ms));
        return false;
    }
    return now >= at_;
}

bool JsDeadline::stopped() const {
    return depth_ > 0 && limited_ && checks_ == 3 && std::chrono::steady_clock::now() >= at_;
}

} // namespace maxhost_tool

// The engine asks this every few thousand instructions; once true it keeps answering true, so
// the error it raises cannot be caught and the loop resumed.
extern "C" int maxhostJsTimedOut(void *heap_data) {
    auto *engine = static_cast<maxhost_tool::JsEngine *>(heap_data);
    return engine && engine->deadline().passed() ? 1 : 0;
}
