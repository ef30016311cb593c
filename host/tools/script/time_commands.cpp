// wait, now: logical time in a script. Time stands still between commands; wait lets it pass,
// running every clock that falls due on the way. With --realtime, wait also lets real time
// pass, for a person watching.
#include "script/commands.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "session/host_output.h"
#include "maxhost/host.h"
#include "text/time_text.h"

namespace maxhost_tool {

namespace {

struct RealtimeAnchor {
    std::chrono::steady_clock::time_point wall;
    double logical;
};

// Sleeps until the real time that matches to_ms, counted from where the wait began.
void sleepTo(void *ctx, double, double to_ms) {
    const auto *anchor = static_cast<const RealtimeAnchor *>(ctx);
    const std::chrono::duration<double, std::milli> offset(to_ms - anchor->logical);
    std::this_thread::sleep_until(
        anchor->wall + std::chrono::duration_cast<std::chrono::steady_clock::duration>(offset));
}

} // namespace

void commandWait(Command &c) {
    c.expect(1, 1, "wait MS");
    const t_atom a = c.atom(0);
    const bool number = a.a_type == A_LONG || a.a_type == A_FLOAT;
    const double ms = a.a_type == A_LONG ? static_cast<double>(a.a_w.w_long) : a.a_w.w_float;
    if (!number || !std::isfinite(ms) || ms < 0)
        throw ScriptError("wait needs a time in milliseconds from 0, not " + c.arg(0).text);
    RealtimeAnchor anchor{std::chrono::steady_clock::now(), maxhost_now()};
    if (c.session.realtime())
        maxhost_set_time_pacer(sleepTo, &anchor);
    const t_max_err err = maxhost_advance(ms);
    maxhost_set_time_pacer(nullptr, nullptr);
    if (err != MAX_ERR_NONE)
        throw ScriptError("wait: time stopped at " + formatMs(maxhost_now()) + " ms");
}

void commandNow(Command &c) {
    c.expect(0, 0, "now");
    printLine("now: " + formatMs(maxhost_now()) + " ms");
}

} // namespace maxhost_tool
