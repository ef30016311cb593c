// ITM transports through the public interface: positions on logical time while running and
// paused, seeks, conversions at the tempo and time signature, bars/beats/units both ways.
#include "host_capture.h"

#include "ext.h"
#include "ext_itm.h"

#include <string>

namespace {

using Itm = HostCapture;

// The final 1 asks for the transport to be created if the name is new. Lookups that pass 0 instead
// get null for an unknown name.
t_itm *named(const char *name) {
    return static_cast<t_itm *>(itm_getnamed(gensym(name), nullptr, nullptr, 1));
}

TEST_F(Itm, GlobalAndNamedTransportsAreFoundAgain) {
    t_itm *global = static_cast<t_itm *>(itm_getglobal());
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(itm_getglobal(), global);
    EXPECT_EQ(itm_getnamed(nullptr, nullptr, nullptr, 0), global);
    EXPECT_EQ(itm_getnamed(gensym(""), nullptr, nullptr, 0), global);
    EXPECT_EQ(itm_getnamed(itm_getname(global), nullptr, nullptr, 0), global);

    EXPECT_EQ(itm_getnamed(gensym("itm_test_absent"), nullptr, nullptr, 0), nullptr);
    t_itm *a = named("itm_test_a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, global);
    EXPECT_EQ(itm_getnamed(gensym("itm_test_a"), nullptr, nullptr, 0), a);
    EXPECT_EQ(itm_getfromarg(nullptr, gensym("itm_test_a")), a);
    EXPECT_EQ(std::string(itm_getname(a)->s_name), "itm_test_a");

    // A balanced pair must leave the console quiet, which makes the message after the extra
    // dereference below attributable to that call alone.
    itm_reference(a);
    itm_dereference(a);
    EXPECT_TRUE(lines.empty());
    itm_dereference(a); // once too often: said, not counted below zero
    EXPECT_FALSE(lines.empty());
}

// At 120 bpm a quarter note lasts 500 ms and holds 480 ticks, so each logical millisecond adds
// 0.96 ticks while the transport runs.
TEST_F(Itm, TicksMoveWithLogicalTimeOnlyWhileRunning) {
    t_itm *x = named("itm_test_run");
    EXPECT_EQ(itm_getstate(x), 0);
    EXPECT_DOUBLE_EQ(itm_getticks(x), 0.0);
    ASSERT_EQ(maxhost_advance(100), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(itm_getticks(x), 0.0); // paused: time passes, the position does not

    itm_resume(x);
    EXPECT_EQ(itm_getstate(x), 1);
    ASSERT_EQ(maxhost_advance(500), MAX_ERR_NONE); // a quarter note at 120 bpm
    // EXPECT_EQ is used in place of the tolerant comparison because a value a hair under 480 would
    // floor to beat 1 with almost 480 units, not beat 2 with 0.
    EXPECT_EQ(itm_getticks(x), 480.0);             // exactly: bbu floors it
    long bars = 0, beats = 0;
    double units = -1.0;
    itm_tickstobarbeatunits(x, itm_getticks(x), &bars, &beats, &units, TIME_FLAGS_LOCATION);
    EXPECT_EQ(beats, 2);
    EXPECT_EQ(units, 0.0);
    itm_resume(x); // already running: the position is kept
    EXPECT_DOUBLE_EQ(itm_getticks(x), 480.0);

    itm_pause(x);
    EXPECT_EQ(itm_getstate(x), 0);
    ASSERT_EQ(maxhost_advance(250), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(itm_getticks(x), 480.0);

    // Seeking while paused moves the position at once, without waiting for a resume. The next 250
    // ms then add 240 ticks to 1920, giving 2160.
    itm_seek(x, 480.0, 1920.0, 0);
    EXPECT_DOUBLE_EQ(itm_getticks(x), 1920.0);
    itm_resume(x);
    ASSERT_EQ(maxhost_advance(250), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(itm_getticks(x), 2160.0);
    itm_seek(x, 2160.0, 0.0, 0); // a seek while running keeps running from there
    ASSERT_EQ(maxhost_advance(125), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(itm_getticks(x), 120.0);
    itm_pause(x);

    double now = -1.0;
    clock_getftime(&now);
    // itm_gettime follows the scheduler's logical clock, not the transport's position, so it
    // matches clock_getftime even though the transport is paused.
    EXPECT_DOUBLE_EQ(itm_gettime(x), now);
}

TEST_F(Itm, ConversionsFollowTempoResolutionAndSampleRate) {
    t_itm *x = named("itm_test_conv");
    EXPECT_DOUBLE_EQ(itm_gettempo(x), 120.0);
    EXPECT_DOUBLE_EQ(itm_getresolution(), 480.0);
    EXPECT_DOUBLE_EQ(itm_tickstoms(x, 480.0), 500.0);
    EXPECT_EQ(itm_mstoticks(x, 1000.0), 960.0);

    // The resolution takes no transport argument and is shared by them all, so it has to go back
    // to 480 before this test ends or the tick counts in other tests would change. With 960 ticks
    // to a quarter note, 960 ticks still last 500 ms.
    itm_setresolution(960.0);
    EXPECT_DOUBLE_EQ(itm_tickstoms(x, 960.0), 500.0);
    itm_setresolution(0.0); // refused, said
    EXPECT_DOUBLE_EQ(itm_getresolution(), 960.0);
    EXPECT_FALSE(lines.empty());
    itm_setresolution(480.0);

    // The sample rate is read from the host, not assumed, so the conversions are checked relative
    // to it: half of sr samples is 500 ms.
    const double sr = itm_getsr(x);
    EXPECT_GT(sr, 0.0);
    EXPECT_DOUBLE_EQ(itm_mstosamps(x, 1000.0), sr);
    EXPECT_DOUBLE_EQ(itm_sampstoms(x, sr / 2.0), 500.0);
}

TEST_F(Itm, UnitsThatFollowTheTempo) {
    for (const char *flexible : {"ticks", "bbu", "4n", "8nd", "16nt", "1n"})
        EXPECT_NE(itm_isunitfixed(gensym(flexible)), 0) << flexible;
    // A zero answer covers both real fixed units and malformed note values: "n" lacks its number,
    // "4x" has the wrong letter and "4ndd" has one dot too many.
    for (const char *fixed : {"ms", "hz", "samples", "hh:mm:ss", "n", "4x", "4ndd"})
        EXPECT_EQ(itm_isunitfixed(gensym(fixed)), 0) << fixed;
}

// With TIME_FLAGS_LOCATION in position, bars and beats count from 1, as places on the timeline.
// With 0 they are a length and count from 0.
struct BbuCase {
    long num, denom;
    char position;
    long bars, beats;
    double units, ticks;
};

TEST_F(Itm, BarsBeatsUnitsBothWays) {
    t_itm *x = named("itm_test_bbu");
    // The beat is the signature's denominator: in 6/8 it is 240 ticks, so beat 4 lies at 3 * 240 =
    // 720. In 3/4, bar 2 beat 3 plus 120 units is 1440 + 960 + 120 = 2520. As a length in 4/4, 1
    // bar 2 beats 60.5 units is 1920 + 960 + 60.5 = 2940.5.
    const BbuCase cases[] = {
        {4, 4, TIME_FLAGS_LOCATION, 1, 1, 0.0, 0.0},
        {4, 4, TIME_FLAGS_LOCATION, 2, 1, 0.0, 1920.0},
        {3, 4, TIME_FLAGS_LOCATION, 2, 1, 0.0, 1440.0},
        {3, 4, TIME_FLAGS_LOCATION, 2, 3, 120.0, 2520.0},
        {6, 8, TIME_FLAGS_LOCATION, 1, 4, 0.0, 720.0},
        {4, 4, 0, 0, 0, 0.0, 0.0},
        {4, 4, 0, 1, 2, 60.5, 2940.5},
        {4, 4, TIME_FLAGS_LOCATION, 0, 4, 0.0, -480.0}, // before the start
    };
    for (const BbuCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.denom) + " " +
                     std::to_string(c.bars) + " " + std::to_string(c.beats));
        itm_settimesignature(x, c.num, c.denom, 0);
        double ticks = -1.0;
        itm_barbeatunitstoticks(x, c.bars, c.beats, c.units, &ticks, c.position);
        EXPECT_DOUBLE_EQ(ticks, c.ticks);
        long bars = -9, beats = -9;
        double units = -9.0;
        // Starts from the expected ticks, not the computed ones, so each direction is tested on
        // its own. At -480 the bar must be rounded down, not toward zero: bar 0 begins at -1920,
        // and the remaining 1440 ticks make beat 4.
        itm_tickstobarbeatunits(x, c.ticks, &bars, &beats, &units, c.position);
        EXPECT_EQ(bars, c.bars);
        EXPECT_EQ(beats, c.beats);
        EXPECT_DOUBLE_EQ(units, c.units);
    }
    long num = 0, denom = 0;
    // The last case in the table left the transport in 4/4, which is what must survive the refused
    // numerator of 0.
    itm_settimesignature(x, 0, 4, 0); // refused, said: the last one stays
    itm_gettimesignature(x, &num, &denom);
    EXPECT_EQ(num, 4);
    EXPECT_EQ(denom, 4);
    EXPECT_FALSE(lines.empty());
}

} // namespace
