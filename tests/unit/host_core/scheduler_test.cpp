// The scheduler through the embedding interface: what a script cannot reach (runaway loops at
// one instant, calls from other threads, objects freed with calls waiting) and the pacer.
#include "host_capture.h"

#include "vortamax/HostMethod.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Probe {
    t_object ob;
    long runs;
    std::thread::id ranOn;
    short sawMain;
};

t_class *probeClass() {
    static t_class *c = [] {
        t_class *k = class_new("scheduler_probe", nullptr, nullptr, sizeof(Probe), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

Probe *makeProbe() {
    return static_cast<Probe *>(object_alloc(probeClass()));
}

void noteRun(Probe *x) {
    ++x->runs;
    x->ranOn = std::this_thread::get_id();
    x->sawMain = systhread_ismainthread();
}

void deferredRun(Probe *x, t_symbol *, short, t_atom *) {
    noteRun(x);
}

using Scheduler = HostCapture;

// Events that keep setting more for the same instant stop with an error instead of hanging:
// a clock setting itself for no delay, a qelem setting itself from its own task.
TEST_F(Scheduler, RunawayLoopsAtOneInstantStopWithAnError) {
    Probe *x = makeProbe();
    static t_clock *selfSetting = nullptr;
    selfSetting = clock_new(x, vortamax::HostMethod(+[](Probe *p) {
                                ++p->runs;
                                clock_delay(selfSetting, 0);
                            }));
    clock_delay(selfSetting, 0);
    EXPECT_NE(maxhost_advance(1), MAX_ERR_NONE);
    EXPECT_EQ(x->runs, 1000000);
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 1u);
    clock_free(selfSetting);
    EXPECT_EQ(maxhost_advance(1), MAX_ERR_NONE);

    static void *selfQueueing = nullptr;
    x->runs = 0;
    selfQueueing = qelem_new(x, vortamax::HostMethod(+[](Probe *p) {
                                 ++p->runs;
                                 qelem_set(selfQueueing);
                             }));
    qelem_set(selfQueueing);
    EXPECT_NE(maxhost_run_queued(), MAX_ERR_NONE);
    EXPECT_EQ(x->runs, 1000000);
    qelem_free(selfQueueing);
    EXPECT_EQ(maxhost_run_queued(), MAX_ERR_NONE);
    object_free(x);
}

// A clock that sets itself again for a delay too small to move time by a step that counts
// (1e-300 ms, the smallest double, a tenth of a nanosecond) is one instant for the loop limit:
// the wait ends with an error naming the clock's object, after no more than the limit's runs.
TEST_F(Scheduler, EventsCloserThanTheResolutionAreOneInstant) {
    static double delay = 0;
    static t_clock *selfSetting = nullptr;
    for (double d : {1e-300, std::numeric_limits<double>::denorm_min(), 1e-7}) {
        lines.clear();
        Probe *x = makeProbe();
        delay = d;
        selfSetting = clock_new(x, vortamax::HostMethod(+[](Probe *p) {
                                    ++p->runs;
                                    clock_fdelay(selfSetting, delay);
                                }));
        clock_fdelay(selfSetting, delay);
        EXPECT_NE(maxhost_advance(10), MAX_ERR_NONE) << d;
        EXPECT_EQ(x->runs, 1000000) << d;
        ASSERT_EQ(lines.size(), 1u) << d;
        EXPECT_EQ(lines[0].object, &x->ob) << d;
        EXPECT_NE(lines[0].text.find("time stops here"), std::string::npos) << lines[0].text;
        clock_free(selfSetting);
        object_free(x);
    }
}

// An exception out of a clock's function, or a qelem's, is reported against its object and
// stops that call only: the calls after it still run, and the wait reaches its end.
TEST_F(Scheduler, AnExceptionFromAClockStopsOnlyThatCall) {
    Probe *x = makeProbe();
    t_clock *throwing = clock_new(
        x, vortamax::HostMethod(+[](Probe *) { throw std::runtime_error("invalid UTF-8 byte"); }));
    t_clock *after = clock_new(x, vortamax::HostMethod(+[](Probe *p) { ++p->runs; }));
    clock_fdelay(throwing, 1);
    clock_fdelay(after, 2);
    const double start = maxhost_now();
    EXPECT_EQ(maxhost_advance(5), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(maxhost_now(), start + 5);
    EXPECT_EQ(x->runs, 1);
    EXPECT_EQ(textsAt(MAXHOST_ERROR), std::vector<std::string>{"a clock's call failed: invalid "
                                                               "UTF-8 byte"});
    clock_free(throwing);
    clock_free(after);
    // The same for a qelem's call: the deferred call queued after it still runs.
    lines.clear();
    void *queued =
        qelem_new(x, vortamax::HostMethod(+[](Probe *) { throw std::runtime_error("no room"); }));
    qelem_set(queued);
    defer_low(x, vortamax::HostMethod(deferredRun), nullptr, 0, nullptr);
    EXPECT_EQ(maxhost_run_queued(), MAX_ERR_NONE);
    EXPECT_EQ(x->runs, 2);
    EXPECT_EQ(textsAt(MAXHOST_ERROR), std::vector<std::string>{"a deferred call failed: no room"});
    qelem_free(queued);
    object_free(x);
}

// A clock set, a qelem set and a call deferred on another thread run on the main thread,
// once it takes them; the clock's delay counts from then.
TEST_F(Scheduler, CallsFromAnotherThreadRunOnTheMainThread) {
    Probe *x = makeProbe();
    t_clock *c = clock_new(x, vortamax::HostMethod(noteRun));
    void *q = qelem_new(x, vortamax::HostMethod(noteRun));
    const double start = maxhost_now();
    const long pendingBefore = maxhost_pending_clocks(nullptr);
    std::thread other([&] {
        EXPECT_EQ(systhread_ismainthread(), 0);
        EXPECT_EQ(systhread_istimerthread(), 0);
        clock_fdelay(c, 5);
        qelem_set(q);
        defer(x, vortamax::HostMethod(deferredRun), nullptr, 0, nullptr);
    });
    other.join();
    EXPECT_EQ(x->runs, 0);
    EXPECT_EQ(maxhost_pending_clocks(nullptr), pendingBefore);
    ASSERT_EQ(maxhost_run_queued(), MAX_ERR_NONE);
    EXPECT_EQ(x->runs, 2);
    EXPECT_EQ(x->ranOn, std::this_thread::get_id());
    EXPECT_EQ(x->sawMain, 1);
    double next = -1;
    EXPECT_EQ(maxhost_pending_clocks(&next), pendingBefore + 1);
    EXPECT_EQ(next, start + 5);
    ASSERT_EQ(maxhost_advance(5), MAX_ERR_NONE);
    EXPECT_EQ(x->runs, 3);
    EXPECT_EQ(x->sawMain, 0); // a clock runs in the timer thread's role
    clock_free(c);
    qelem_free(q);
    object_free(x);
}

// What another thread handed over for a clock, a qelem or an object freed before the main
// thread took it is dropped; so are the calls still queued or scheduled for a freed object.
TEST_F(Scheduler, NothingRunsForWhatWasFreed) {
    Probe *x = makeProbe();
    t_clock *c = clock_new(x, vortamax::HostMethod(noteRun));
    void *q = qelem_new(x, vortamax::HostMethod(noteRun));
    std::thread other([&] {
        clock_fdelay(c, 1);
        qelem_set(q);
        defer_low(x, vortamax::HostMethod(deferredRun), nullptr, 0, nullptr);
        schedule_delay(x, vortamax::HostMethod(deferredRun), 1, nullptr, 0, nullptr);
    });
    other.join();
    clock_free(c);
    qelem_free(q);
    defer_low(x, vortamax::HostMethod(deferredRun), nullptr, 0, nullptr);
    schedule_fdelay(x, vortamax::HostMethod(deferredRun), 1, nullptr, 0, nullptr);
    schedule_fdefer(x, vortamax::HostMethod(deferredRun), 1, nullptr, 0, nullptr);
    const long pendingBefore = maxhost_pending_clocks(nullptr);
    object_free(x); // the sanitizer build sees any call that reaches it
    EXPECT_EQ(maxhost_pending_clocks(nullptr), pendingBefore - 2);
    EXPECT_EQ(textsAt(MAXHOST_WARN).size(), 1u);
    EXPECT_EQ(maxhost_run_queued(), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_advance(10), MAX_ERR_NONE);
}

// The pacer sees logical time move forward to each event's time, then to the end of the wait;
// a bad time moves nothing.
TEST_F(Scheduler, ThePacerSeesEachStepAndBadTimesAreRefused) {
    Probe *x = makeProbe();
    t_clock *a = clock_new(x, vortamax::HostMethod(noteRun));
    t_clock *b = clock_new(x, vortamax::HostMethod(noteRun));
    const double start = maxhost_now();
    clock_fdelay(a, 2.5);
    clock_fdelay(b, 7);
    std::vector<std::pair<double, double>> steps;
    maxhost_set_time_pacer(
        [](void *ctx, double from, double to) {
            static_cast<std::vector<std::pair<double, double>> *>(ctx)->emplace_back(from, to);
        },
        &steps);
    EXPECT_EQ(maxhost_advance(10), MAX_ERR_NONE);
    maxhost_set_time_pacer(nullptr, nullptr);
    const std::vector<std::pair<double, double>> expected = {
        {start, start + 2.5}, {start + 2.5, start + 7}, {start + 7, start + 10}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(x->runs, 2);
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_NE(maxhost_advance(bad), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_now(), start + 10);
    clock_free(a);
    clock_free(b);
    object_free(x);
}

} // namespace

namespace {

struct ThreadSeen {
    t_systhread self = nullptr;
    short main = -1;
    short timer = -1;
};

void *threadBody(ThreadSeen *seen) {
    seen->self = systhread_self();
    seen->main = systhread_ismainthread();
    seen->timer = systhread_istimerthread();
    return reinterpret_cast<void *>(static_cast<intptr_t>(41)); // returning ends it as exit does
}

// systhread_create makes a real thread: it is neither the main nor the timer thread, knows
// itself, and hands its status to join; a bad call answers an error and no thread.
TEST(Threads, CreateJoinAndTheirAnswers) {
    ThreadSeen seen;
    t_systhread t = nullptr;
    ASSERT_EQ(systhread_create(vortamax::HostMethod(threadBody), &seen, 0, 0, 0, &t), 0);
    unsigned int status = 0;
    ASSERT_EQ(systhread_join(t, &status), 0);
    EXPECT_EQ(status, 41u);
    EXPECT_EQ(systhread_equal(seen.self, t), 1);
    EXPECT_EQ(systhread_equal(systhread_self(), t), 0);
    EXPECT_EQ(seen.main, 0);
    EXPECT_EQ(seen.timer, 0);
    EXPECT_EQ(systhread_ismainthread(), 1);
    EXPECT_EQ(systhread_istimerthread(), 0);

    t_systhread none = &seen;
    EXPECT_NE(systhread_create(nullptr, nullptr, 0, 0, 0, &none), 0);
    EXPECT_EQ(none, nullptr);
}

} // namespace
