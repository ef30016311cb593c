/*
 * Replays one operation with a different allocation failing each time and compares each run with a
 * reference run in which none fails. The sweep calls RunOnce with n at 0 for the reference, then
 * with 1, 2 and so on, and each call builds its own patch, so runs share no boxes and no scratch
 * folder. The number of allocations is not known beforehand: the first run whose armed failure
 * does not fire ends the sweep.
 */
#include "allocation_sweep.h"

#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <exception>

namespace faults {

namespace {

// More than any operation here makes; reaching it means the sweep never ends.
constexpr long kMostAllocations = 100000;

} // namespace

Outcome RunOnce(const Operation &op, Allocator which, long n) {
    Outcome out;
    // Loading the class makes its own host objects, which live as long as the class.
    if (!maxhost_class_load(gensym("lumo.rename"), nullptr)) {
        out.escaped = "lumo.rename cannot be loaded";
        return out;
    }
    // Counted after the class is loaded and before the patch exists; the inner block destroys the
    // patch before the second count, so its boxes and dictionaries must balance out.
    const long liveBefore = maxhost_live_object_count();
    {
        RenamePatch patch;
        if (op.prepare)
            op.prepare(patch);
        patch.ClearCapture();
        out.before = patch.State();
        if (n > 0)
            Arm(which, n);
        try {
            op.act(patch);
        } catch (const std::exception &e) {
            out.escaped = e.what();
        } catch (...) {
            out.escaped = "an exception of unknown type";
        }
        // Disarmed before the captures are copied and State is read, because those allocate too
        // and could meet a failure still pending.
        out.fired = n > 0 && Disarm();
        out.reported = patch.Reported();
        out.messages = patch.messages;
        out.state = patch.State();
    }
    out.leaked = maxhost_live_object_count() - liveBefore;
    return out;
}

long CheckEveryFailure(const Operation &op, Allocator which) {
    const Outcome reference = RunOnce(op, which, 0);
    EXPECT_TRUE(reference.escaped.empty()) << op.name << ": " << reference.escaped;
    EXPECT_EQ(reference.leaked, 0) << op.name;
    for (long n = 1; n < kMostAllocations; ++n) {
        const Outcome run = RunOnce(op, which, n);
        const std::string where = std::string(op.name) + ", " + AllocatorName(which) +
                                  " allocation " + std::to_string(n) + " failing";
        if (!run.escaped.empty()) {
            ADD_FAILURE() << where << ": an exception left the host call: " << run.escaped;
            return n;
        }
        if (run.leaked != 0) {
            ADD_FAILURE() << where << ": " << run.leaked << " host objects left behind";
            return n;
        }
        // An operation with 5 allocations gets here at n = 6 and answers 5.
        if (!run.fired) {
            EXPECT_EQ(run.state, reference.state) << where << " (never reached)";
            return n - 1;
        }
        // A failure that was absorbed with no visible difference needs no report.
        if (run.state == reference.state && run.messages == reference.messages)
            continue;
        if (!run.reported) {
            ADD_FAILURE() << where << ": the outcome changed and nothing was reported\nstate:\n"
                          << run.state << "\nexpected:\n"
                          << reference.state;
            return n;
        }
        if (run.state != run.before && run.state != reference.state) {
            ADD_FAILURE() << where << ": a state that is neither the one before nor the one after\n"
                          << run.state << "\nbefore:\n"
                          << run.before << "\nafter:\n"
                          << reference.state;
            return n;
        }
    }
    ADD_FAILURE() << op.name << ": the sweep did not end";
    return kMostAllocations;
}

} // namespace faults
