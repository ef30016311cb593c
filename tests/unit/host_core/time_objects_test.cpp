// Time objects and ITM clocks through the public interface: time values read from atoms and
// written back, the quantisation rule, events on a transport that starts, stops and seeks,
// permanent events, and the errors a time object says.
#include "host_capture.h"

#include "ext.h"
#include "ext_obex.h"
#include "ext_time.h"
#include "vortamax/HostMethod.h"

#include <string>
#include <vector>

namespace {

class TimeObjects : public HostCapture {
protected:
    t_itm *global = nullptr;
    t_object *owner = nullptr;

    void SetUp() override {
        HostCapture::SetUp();
        global = static_cast<t_itm *>(itm_getglobal());
        itm_pause(global);
        itm_seek(global, itm_getticks(global), 0.0, 0);
        itm_settimesignature(global, 4, 4, 0);
        owner = static_cast<t_object *>(object_new(gensym("nobox"), gensym("linklist")));
        fired().clear();
    }
    void TearDown() override {
        object_free(owner);
        itm_pause(global);
        HostCapture::TearDown();
    }

    // What a task saw: the owner and the global transport's position.
    struct Fired {
        t_object *owner;
        double ticks;
    };
    static std::vector<Fired> &fired() {
        static std::vector<Fired> f;
        return f;
    }
    static void task(t_object *x) {
        fired().push_back({x, itm_getticks(static_cast<t_itm *>(itm_getglobal()))});
    }
    static std::vector<double> firedTicks() {
        std::vector<double> t;
        for (const Fired &f : fired())
            t.push_back(f.ticks);
        return t;
    }

    t_timeobject *timeObject(const char *attr, long flags, bool withTask = true) {
        return static_cast<t_timeobject *>(
            time_new(owner, gensym(attr), withTask ? vortamax::HostMethod(task) : nullptr, flags));
    }
    static void setValue(t_timeobject *t, const char *text) {
        long ac = 0;
        t_atom *av = nullptr;
        ASSERT_EQ(atom_setparse(&ac, &av, text), MAX_ERR_NONE);
        time_setvalue(t, nullptr, ac, av);
        sysmem_freeptr(av);
    }
    static void advance(double ms) { ASSERT_EQ(maxhost_advance(ms), MAX_ERR_NONE); }
};

std::vector<t_atom> parse(const char *text) {
    long ac = 0;
    t_atom *av = nullptr;
    atom_setparse(&ac, &av, text);
    std::vector<t_atom> atoms(av, av + ac);
    sysmem_freeptr(av);
    return atoms;
}

std::string text(long ac, t_atom *av) {
    char *t = nullptr;
    long size = 0;
    atom_gettext(ac, av, &size, &t, 0);
    std::string s = t ? t : "";
    sysmem_freeptr(t);
    return s;
}

TEST_F(TimeObjects, ValuesReadInEveryUnitAtTheirTicksAndMilliseconds) {
    struct Case {
        const char *text;
        long flags;
        double ticks;
        double ms;
        const char *unit;
        bool bbu;
    };
    // 120 bpm, 480 ticks a quarter note, 4/4, no audio: 44100 samples a second.
    const Case cases[] = {
        {"500", 0, 480.0, 500.0, "ms", false},
        {"480", TIME_FLAGS_TICKSONLY, 480.0, 500.0, "ticks", false}, // a bare number is ticks
        {"500 ms", 0, 480.0, 500.0, "ms", false},
        {"960 ticks", 0, 960.0, 1000.0, "ticks", false},
        {"4n", 0, 480.0, 500.0, "4n", false},
        {"8nd", 0, 360.0, 375.0, "8nd", false},
        {"8nt", 0, 160.0, 500.0 / 3.0, "8nt", false},
        {"1n", TIME_FLAGS_TICKSONLY, 1920.0, 2000.0, "1n", false},
        {"2 hz", 0, 480.0, 500.0, "hz", false},
        {"22050 samples", 0, 480.0, 500.0, "samples", false},
        {"00:00:01.500", 0, 1440.0, 1500.0, "hh:mm:ss", false},
        {"1 0 0", 0, 1920.0, 2000.0, "bbu", true},             // an interval counts from 0
        {"1 1 0", TIME_FLAGS_LOCATION, 0.0, 0.0, "bbu", true}, // a location from 1 1 0
        {"2 2 120", TIME_FLAGS_LOCATION, 2520.0, 2625.0, "bbu", true},
        {"1.2.0", TIME_FLAGS_LOCATION, 480.0, 500.0, "bbu", true},
        {"-100", TIME_FLAGS_POSITIVE, 0.0, 0.0, "ms", false}, // constrained to the start
    };
    for (const Case &c : cases) {
        std::vector<t_atom> atoms = parse(c.text);
        double ticks = -1.0, ms = -1.0;
        t_symbol *unit = nullptr;
        long bbu[3] = {-1, -1, -1};
        char bbuSource = -1;
        ASSERT_EQ(itm_parse(global, static_cast<long>(atoms.size()), atoms.data(), c.flags, &ticks,
                            &ms, &unit, bbu, &bbuSource),
                  MAX_ERR_NONE)
            << c.text;
        EXPECT_NEAR(ticks, c.ticks, 1e-9) << c.text;
        EXPECT_NEAR(ms, c.ms, 1e-9) << c.text;
        ASSERT_NE(unit, nullptr) << c.text;
        EXPECT_STREQ(unit->s_name, c.unit) << c.text;
        EXPECT_EQ(bbuSource != 0, c.bbu) << c.text;
    }
}

TEST_F(TimeObjects, ValuesOutsideTheirUnitsAreRefused) {
    const struct {
        const char *text;
        long flags;
    } cases[] = {
        {"500 ms", TIME_FLAGS_TICKSONLY},
        {"500", TIME_FLAGS_TICKSONLY | TIME_FLAGS_FIXEDONLY},
        {"4n", TIME_FLAGS_FIXEDONLY},
        {"1 1 0", TIME_FLAGS_FIXEDONLY},
        {"0 hz", 0},
        {"4x", 0},
        {"12 parsecs", 0},
        {"1 2", 0},
        {"00:61:00", 0},
        {"1.2.x", 0},
    };
    for (const auto &c : cases) {
        std::vector<t_atom> atoms = parse(c.text);
        double ticks = -7.0;
        EXPECT_NE(itm_parse(global, static_cast<long>(atoms.size()), atoms.data(), c.flags, &ticks,
                            nullptr, nullptr, nullptr, nullptr),
                  MAX_ERR_NONE)
            << c.text;
        EXPECT_EQ(ticks, -7.0) << c.text; // nothing written
    }
    EXPECT_NE(itm_parse(global, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr),
              MAX_ERR_NONE);
}

TEST_F(TimeObjects, ValuesAreWrittenBackInTheirUnits) {
    const struct {
        const char *unit;
        double ms;
        double ticks;
        long flags;
        const char *text;
    } cases[] = {
        {"ms", 500.0, 480.0, 0, "500."},
        {"ticks", 500.0, 480.0, 0, "480. ticks"},
        {"hz", 250.0, 240.0, 0, "4. hz"},
        {"samples", 1000.0, 960.0, 0, "44100. samples"},
        {"4n", 500.0, 480.0, 0, "4n"},
        {"4n", 510.0, 490.0, 0, "490. ticks"}, // not a quarter note: never written as one
        {"bbu", 2625.0, 2520.0, TIME_FLAGS_LOCATION, "2 2 120."},
        {"bbu", 2625.0, 2520.0, 0, "1 1 120."},
        {"hh:mm:ss", 3725500.0, 0.0, 0, "01:02:05.500"},
    };
    for (const auto &c : cases) {
        long ac = 0;
        t_atom *av = nullptr;
        itm_format(global, c.ms, c.ticks, c.flags, gensym(c.unit), &ac, &av);
        EXPECT_EQ(text(ac, av), c.text) << c.unit;
        sysmem_freeptr(av);
    }
}

TEST_F(TimeObjects, QuantisationMovesTheEventOntoTheNextBoundary) {
    // The manual's example: now 650, delay 8n, quantum 4n: the event lies at 960 (see the rule
    // in time_schedule.cpp), 310 ticks from now.
    t_timeobject *delay = timeObject("delaytime", TIME_FLAGS_TICKSONLY | TIME_FLAGS_USECLOCK);
    t_timeobject *quantum = timeObject("quantize", TIME_FLAGS_TICKSONLY, false);
    setValue(delay, "8n");
    setValue(quantum, "4n");
    const struct {
        double now;
        const char *quantum;
        double interval;
    } cases[] = {
        {650.0, "4n", 310.0}, // 890 -> 960
        {720.0, "4n", 240.0}, // 960 is a boundary: it stays
        {0.0, "1 0 0", 1920.0},
        {650.0, "0", 240.0}, // no quantum: the delay alone
    };
    for (const auto &c : cases) {
        itm_seek(global, itm_getticks(global), c.now, 0);
        setValue(quantum, c.quantum);
        EXPECT_NEAR(time_calcquantize(delay, global, quantum), c.interval, 1e-9)
            << c.now << " " << c.quantum;
    }
    EXPECT_NEAR(time_calcquantize(delay, nullptr, nullptr), 240.0, 1e-9);

    // Scheduled: it fires at 960 on the running transport, not at 890.
    itm_seek(global, 0.0, 650.0, 0);
    setValue(quantum, "4n");
    itm_resume(global);
    time_schedule(delay, quantum);
    advance(322.0); // 309.12 ticks
    EXPECT_TRUE(fired().empty());
    advance(1.0);
    ASSERT_EQ(fired().size(), 1u);
    EXPECT_EQ(fired()[0].owner, owner);
    EXPECT_NEAR(fired()[0].ticks, 960.0, 1e-6);
    object_free(delay);
    object_free(quantum);
}

TEST_F(TimeObjects, TicksWaitForTheTransportAndMillisecondsDoNot) {
    t_timeobject *ticks = timeObject("delaytime", TIME_FLAGS_USECLOCK);
    t_timeobject *ms = timeObject("other", TIME_FLAGS_USECLOCK);
    setValue(ticks, "4n");
    setValue(ms, "100");
    EXPECT_EQ(time_isfixedunit(ticks), 0);
    EXPECT_EQ(time_isfixedunit(ms), 1);
    EXPECT_EQ(time_getitm(ticks), global);

    time_schedule(ticks, nullptr); // the transport is stopped
    time_schedule(ms, nullptr);
    advance(1000.0);
    EXPECT_EQ(firedTicks(), std::vector<double>({0.0})); // only the one in ms
    itm_resume(global);
    advance(499.0);
    EXPECT_EQ(fired().size(), 1u);
    advance(1.0);
    EXPECT_EQ(firedTicks(), std::vector<double>({0.0, 480.0}));

    // A seek keeps what is left of a delay: 240 ticks in, 240 after the jump to 2000.
    time_schedule(ticks, nullptr);
    advance(250.0);
    itm_seek(global, itm_getticks(global), 2000.0, 0);
    advance(250.0);
    ASSERT_EQ(fired().size(), 3u);
    EXPECT_NEAR(fired()[2].ticks, 2240.0, 1e-6);
    object_free(ticks);
    object_free(ms);
}

TEST_F(TimeObjects, AQueuedTaskRunsAtLowPriorityOnceForManySets) {
    t_timeobject *x = timeObject("delaytime", TIME_FLAGS_USECLOCK | TIME_FLAGS_USEQELEM);
    setValue(x, "100");
    time_schedule(x, nullptr);
    advance(100.0); // the pass, then the low-priority queue
    ASSERT_EQ(fired().size(), 1u);
    EXPECT_EQ(fired()[0].owner, owner);
    time_tick(x); // twice before the queue runs: one call, as a qelem runs once
    time_tick(x);
    EXPECT_EQ(fired().size(), 1u);
    ASSERT_EQ(maxhost_run_queued(), MAX_ERR_NONE);
    EXPECT_EQ(fired().size(), 2u);
    object_free(x);
}

TEST_F(TimeObjects, StopTickLimitAndNow) {
    t_timeobject *x = timeObject("delaytime", TIME_FLAGS_TICKSONLY | TIME_FLAGS_USECLOCK);
    t_timeobject *other = timeObject("limit", TIME_FLAGS_TICKSONLY, false);
    setValue(x, "240");
    itm_resume(global);

    time_schedule(x, nullptr);
    time_stop(x);
    advance(1000.0);
    EXPECT_TRUE(fired().empty());

    // time_tick runs the task at once; set before, it is set again for the interval.
    time_tick(x);
    EXPECT_EQ(fired().size(), 1u);
    advance(1000.0);
    EXPECT_EQ(fired().size(), 1u); // was not set: not set again
    time_schedule(x, nullptr);
    time_tick(x);
    EXPECT_EQ(fired().size(), 2u);
    advance(250.0);
    EXPECT_EQ(fired().size(), 3u);

    // The limit is the least interval: the longer of the two wins.
    fired().clear();
    itm_seek(global, itm_getticks(global), 0.0, 0);
    setValue(other, "480");
    time_schedule_limit(x, other);
    advance(500.0);
    EXPECT_EQ(firedTicks(), std::vector<double>({480.0}));
    setValue(other, "100");
    time_schedule_limit(x, other);
    advance(250.0);
    ASSERT_EQ(fired().size(), 2u);
    EXPECT_NEAR(fired()[1].ticks, 720.0, 1e-6);

    // time_now: from the scheduler at the current time, or on the next boundary.
    fired().clear();
    time_now(x, nullptr);
    EXPECT_TRUE(fired().empty());
    advance(0.0);
    ASSERT_EQ(fired().size(), 1u);
    EXPECT_NEAR(fired()[0].ticks, 720.0, 1e-6);
    setValue(other, "1 0 0");
    time_now(x, other);
    advance(1250.0);
    ASSERT_EQ(fired().size(), 2u);
    EXPECT_NEAR(fired()[1].ticks, 1920.0, 1e-6);
    object_free(x);
    object_free(other);
}

TEST_F(TimeObjects, PermanentEventsFireEachTimeTheTransportReachesThem) {
    t_timeobject *x = timeObject("targettime", TIME_FLAGS_TICKSONLY | TIME_FLAGS_USECLOCK |
                                                   TIME_FLAGS_PERMANENT | TIME_FLAGS_LOCATION);
    setValue(x, "1 2 0"); // 480 ticks
    itm_resume(global);
    advance(1000.0);
    EXPECT_EQ(firedTicks(), std::vector<double>({480.0}));
    advance(1000.0); // passed: once per pass
    itm_seek(global, itm_getticks(global), 0.0, 0);
    advance(1000.0);
    EXPECT_EQ(firedTicks(), std::vector<double>({480.0, 480.0}));
    itm_seek(global, itm_getticks(global), 1000.0, 0); // over it: not fired
    advance(1000.0);
    EXPECT_EQ(fired().size(), 2u);

    // Given in bars/beats/units, it follows a new time signature: 2 1 0 in 3/4 is 1440.
    setValue(x, "2 1 0");
    itm_settimesignature(global, 3, 4, 0);
    EXPECT_NEAR(time_getticks(x), 1440.0, 1e-9);
    itm_seek(global, itm_getticks(global), 0.0, 0);
    advance(1500.0);
    ASSERT_EQ(fired().size(), 3u);
    EXPECT_NEAR(fired()[2].ticks, 1440.0, 1e-6);

    // Not a temporary event: it cannot be scheduled.
    lines.clear();
    time_schedule(x, nullptr);
    EXPECT_EQ(lines.size(), 1u);
    object_free(x);
}

TEST_F(TimeObjects, ErrorsKeepTheOldValue) {
    t_timeobject *x = timeObject("delaytime", TIME_FLAGS_TICKSONLY | TIME_FLAGS_USECLOCK);
    t_timeobject *holder = timeObject("quantize", TIME_FLAGS_TICKSONLY, false);
    setValue(x, "4n");
    lines.clear();
    setValue(x, "500 ms");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].object, owner);
    EXPECT_NE(lines[0].text.find("500 ms"), std::string::npos);
    EXPECT_NEAR(time_getticks(x), 480.0, 1e-9);

    time_schedule(holder, nullptr); // holds a value, schedules nothing
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(time_getnamed(owner, gensym("quantize")), holder);
    EXPECT_EQ(time_getnamed(owner, gensym("absent")), nullptr);
    EXPECT_EQ(time_new(nullptr, gensym("x"), nullptr, 0), nullptr);
    object_free(x);
    object_free(holder);
    EXPECT_EQ(time_getnamed(owner, gensym("quantize")), nullptr);
}

// ITM clocks directly: owner, task and killer, on a transport of their own.
std::vector<std::string> &clockEvents() {
    static std::vector<std::string> e;
    return e;
}
void clockTask(t_object *) {
    clockEvents().push_back("task");
}
void clockKiller(t_object *) {
    clockEvents().push_back("killed");
}

TEST_F(TimeObjects, ItmClocksRunOnTheirTransportAndTellWhenDropped) {
    t_itm *band = static_cast<t_itm *>(itm_getnamed(gensym("time_test_band"), nullptr, nullptr, 1));
    itm_resume(band);
    clockEvents().clear();
    auto *c = static_cast<t_itmclock *>(itmclock_new(
        owner, nullptr, vortamax::HostMethod(clockTask), vortamax::HostMethod(clockKiller), 0));
    ASSERT_NE(c, nullptr);
    itmclock_delay(c, band, nullptr, 240.0, 480); // quantised to the next quarter note
    advance(499.0);
    EXPECT_TRUE(clockEvents().empty());
    advance(1.0);
    EXPECT_EQ(clockEvents(), std::vector<std::string>({"task"}));
    EXPECT_NEAR(itm_getticks(band), 480.0, 1e-6);

    itmclock_delay(c, band, nullptr, 100.0, 0);
    itmclock_unset(c); // dropped unfired: the killer says so
    advance(500.0);
    EXPECT_EQ(clockEvents(), std::vector<std::string>({"task", "killed"}));
    itmclock_unset(c); // nothing set: nothing to kill
    itmclock_set(c, band, nullptr, 2000.0);
    object_free(c); // freed while set
    EXPECT_EQ(clockEvents(), std::vector<std::string>({"task", "killed", "killed"}));
    itm_pause(band);
}

} // namespace
