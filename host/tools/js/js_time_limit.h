// How long one call into a script may run before it is stopped: a setting of the host (the
// script command `jstimelimit`), and the deadline each engine keeps while a call runs.
#ifndef MAXHOST_TOOL_JS_TIME_LIMIT_H
#define MAXHOST_TOOL_JS_TIME_LIMIT_H

#include <chrono>

namespace maxhost_tool {

// The limit in milliseconds of wall-clock time; 5000 until set. A value <= 0 means no limit.
double jsTimeLimitMs();
void setJsTimeLimitMs(double ms);

// The deadline of one engine: set when the host calls into it from outside, kept while the
// script calls back into itself (a js box whose outlet reaches itself again), so that nested
// calls share the one budget of the outermost.
class JsDeadline {
public:
    void enter();
    void leave();
    // Asked by the engine while a call runs: true once it has run past the limit.
    bool passed();
    // Whether the running call has been stopped for its time (for the console's message).
    bool stopped() const;

private:
    int depth_ = 0;
    bool limited_ = false;
    int checks_ = 0; // the engine's checks in this call: 3 once the deadline is set
    std::chrono::steady_clock::time_point at_;
};

// While it lives, a call into the engine whose deadline it is runs under the time limit.
class JsCallTime {
public:
    explicit JsCallTime(JsDeadline &deadline) : deadline_(deadline) { deadline_.enter(); }
    ~JsCallTime() { deadline_.leave(); }
    JsCallTime(const JsCallTime &) = delete;
    JsCallTime &operator=(const JsCallTime &) = delete;

private:
    JsDeadline &deadline_;
};

} // namespace maxhost_tool

#endif
