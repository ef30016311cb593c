// wait, now: logical time in a script. Time stands still between commands; wait lets it pass,
// running every clock that falls due on the way. With --realtime, wait also lets real time
// pass, for a person watching. A wait that takes longer than a second of real time shows its
// progress on standard error when that is a terminal.
#include "script/commands.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "session/host_output.h"
#include "session/terminal_status.h"
#include "maxhost/host.h"
#include "text/time_text.h"

namespace maxhost_tool {

namespace {

using Clock = std::chrono::steady_clock;

struct WaitPace {
    Clock::time_point wall; // where the wait began, in real time
    double logical;         // and in logical time
    double target;          // the logical time the wait ends at
    bool realtime;
    bool progress;
    Clock::time_point shown; // when the status line was last written
};

// A second of real time before the first status line (a short wait shows nothing), then a
// few a second: enough to see it move, not so many that the terminal is the work.
constexpr std::chrono::milliseconds kQuietStart(1000);
constexpr std::chrono::milliseconds kStatusEvery(200);

void showProgress(WaitPace &pace, double at_ms) {
    const Clock::time_point now = Clock::now();
    if (now - pace.wall < kQuietStart || now - pace.shown < kStatusEvery)
        return;
    pace.shown = now;
    const double real_ms = std::chrono::duration<double, std::milli>(now - pace.wall).count();
    const double span = pace.target - pace.logical;
    char text[160];
    std::snprintf(text, sizeof text, "maxhost: wait at %s ms of %s (%.0f%%), %.3g times real time",
                  formatMs(at_ms).c_str(), formatMs(pace.target).c_str(),
                  span > 0 ? 100. * (at_ms - pace.logical) / span : 100.,
                  (at_ms - pace.logical) / real_ms);
    showStatusLine(text);
}

// Called before each step of logical time: with --realtime, sleeps until the real time that
// matches to_ms, counted from where the wait began; then shows the progress.
void paceWait(void *ctx, double from_ms, double to_ms) {
    auto *pace = static_cast<WaitPace *>(ctx);
    if (!pace->realtime) {
        showProgress(*pace, from_ms);
        return;
    }
    const std::chrono::duration<double, std::milli> offset(to_ms - pace->logical);
    const Clock::time_point until =
        pace->wall + std::chrono::duration_cast<Clock::duration>(offset);
    // A long step sleeps in slices, so that the status line still moves.
    while (pace->progress && Clock::now() + kStatusEvery < until) {
        std::this_thread::sleep_for(kStatusEvery);
        const double real_ms =
            std::chrono::duration<double, std::milli>(Clock::now() - pace->wall).count();
        showProgress(*pace, pace->logical + real_ms);
    }
    std::this_thread::sleep_until(until);
    if (pace->progress)
        showProgress(*pace, to_ms);
}

} // namespace

void commandWait(Command &c) {
    c.expect(1, 1, "wait MS");
    const t_atom a = c.atom(0);
    const bool number = a.a_type == A_LONG || a.a_type == A_FLOAT;
    const double ms = a.a_type == A_LONG ? static_cast<double>(a.a_w.w_long) : a.a_w.w_float;
    if (!number || !std::isfinite(ms) || ms < 0)
        throw ScriptError("wait needs a time in milliseconds from 0, not " + c.arg(0).text);
    const double start = maxhost_now();
    WaitPace pace{Clock::now(), start, start + ms, c.session.realtime(), statusLineWanted(), {}};
    // Without either, no pacer at all: each step of time would pay for the call.
    if (pace.realtime || pace.progress)
        maxhost_set_time_pacer(paceWait, &pace);
    const t_max_err err = maxhost_advance(ms);
    maxhost_set_time_pacer(nullptr, nullptr);
    eraseStatusLine();
    if (err != MAX_ERR_NONE)
        throw ScriptError("wait: time stopped at " + formatMs(maxhost_now()) + " ms");
}

void commandNow(Command &c) {
    c.expect(0, 0, "now");
    printLine("now: " + formatMs(maxhost_now()) + " ms");
}

} // namespace maxhost_tool
