// The clock and dates through the public interface: seconds since 1904 both ways, date text
// parsed and formatted, and clocks that move forward together. The zone is set to GMT so the
// local dates are known.
#include "host_data_support.h"

#include "ext_systime.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Dates are converted to seconds since 1904 and back, parsed from text and formatted, and the
// running clocks are compared with each other. Date conversions depend on the process's time zone,
// so SetUp switches TZ to UTC and TearDown restores what was there, each calling tzset to make the
// C library take up the change. Clock checks allow for time passing between two calls, and they
// rely on the order in which the values are read.
class SystimeTest : public HostDataTest {
protected:
    void SetUp() override {
        HostDataTest::SetUp();
        const char *tz = std::getenv("TZ");
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        saved_ = tz ? tz : "";
        // An unset TZ means the system's zone and an empty one means UTC, so the two must be
        // restored differently.
        had_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        HostDataTest::TearDown();
    }

private:
    std::string saved_;
    bool had_ = false;
};

t_datetime date(t_uint32 y, t_uint32 mo, t_uint32 d, t_uint32 h, t_uint32 mi, t_uint32 s) {
    return t_datetime{y, mo, d, h, mi, s, 0};
}

TEST_F(SystimeTest, SecondsSince1904BothWays) {
    // From 1904 to 1970 there are 66 years with 17 leap days: 24107 days of 86400 seconds make
    // 2082844800. The last case adds its own seconds since 1970.
    struct Case {
        t_datetime when;
        t_ptr_uint seconds;
    } cases[] = {
        {date(1904, 1, 1, 0, 0, 0), 0},
        {date(1970, 1, 1, 0, 0, 0), 2082844800u},
        {date(2007, 12, 24, 12, 21, 0), 2082844800u + 1198498860u},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(systime_datetoseconds(&c.when), c.seconds) << c.when.year;
        t_datetime back{};
        systime_secondstodate(c.seconds, &back);
        EXPECT_EQ(back.year, c.when.year);
        EXPECT_EQ(back.month, c.when.month);
        EXPECT_EQ(back.day, c.when.day);
        EXPECT_EQ(back.hour, c.when.hour);
        EXPECT_EQ(back.minute, c.when.minute);
    }
    t_datetime before = date(1900, 1, 1, 0, 0, 0);
    // The result is unsigned, so an earlier date is held at 0 and does not wrap to a huge number.
    EXPECT_EQ(systime_datetoseconds(&before), 0u) << "before the epoch";
    // Now, in three forms that agree to the second.
    t_datetime now{};
    systime_datetime(&now);
    // Read after the date and before the milliseconds. Each difference below takes the earlier
    // reading from the later one, since the other way round a passing second would wrap the
    // unsigned result.
    t_ptr_uint secs = systime_seconds();
    EXPECT_LE(secs - systime_datetoseconds(&now), 1u);
    EXPECT_LE(static_cast<t_ptr_uint>(systime_datetime_milliseconds() / 1000) + 2082844800u - secs,
              1u);
}

TEST_F(SystimeTest, DateTextParsedAndFormatted) {
    t_datetime d{};
    sysdateformat_strftimetodatetime("2020-12-17 22:48:05", &d);
    EXPECT_EQ(d.year, 2020u);
    EXPECT_EQ(d.month, 12u);
    EXPECT_EQ(d.day, 17u);
    EXPECT_EQ(d.hour, 22u);
    EXPECT_EQ(d.second, 5u);
    // A flag of 0 leaves out that half, and the "at" goes with it. 22:48 is shown as 10:48 PM.
    struct Case {
        long dateflags;
        long timeflags;
        const char *text;
    } cases[] = {
        {SYSDATEFORMAT_FLAGS_MEDIUM, SYSDATEFORMAT_FLAGS_SHORT, "Dec 17, 2020 at 10:48 PM"},
        {SYSDATEFORMAT_FLAGS_SHORT, 0, "12/17/20"},
        {SYSDATEFORMAT_FLAGS_LONG, SYSDATEFORMAT_FLAGS_MEDIUM, "December 17, 2020 at 10:48:05 PM"},
        {0, SYSDATEFORMAT_FLAGS_SHORT, "10:48 PM"},
        {SYSDATEFORMAT_RELATIVE, 0, "Dec 17, 2020"}, // long ago: the date itself
    };
    for (const Case &c : cases) {
        char text[64];
        sysdateformat_formatdatetime(&d, c.dateflags, c.timeflags, text, sizeof(text));
        EXPECT_STREQ(text, c.text);
    }
    // Room for five characters and the ending zero.
    char small[6];
    sysdateformat_formatdatetime(&d, SYSDATEFORMAT_FLAGS_LONG, 0, small, sizeof(small));
    EXPECT_STREQ(small, "Decem") << "cut to the buffer, ended";
    t_datetime today{};
    systime_datetime(&today);
    char text[64];
    sysdateformat_formatdatetime(&today, SYSDATEFORMAT_RELATIVE, 0, text, sizeof(text));
    EXPECT_STREQ(text, "Today");
    sysdateformat_strftimetodatetime("not a date", &d);
    // d held 2020 before, so the 0 shows that text which cannot be parsed clears the date.
    EXPECT_EQ(d.year, 0u);
}

TEST_F(SystimeTest, ClocksMoveForwardTogether) {
    t_uint32 ms = systime_ms();
    t_uint32 ticks = systime_ticks();
    // Ticks are sixtieths of the same clock: within a tick or two of ms * 60 / 1000.
    EXPECT_LE(static_cast<double>(ticks) - ms * 0.06, 2.0);
    EXPECT_GE(static_cast<double>(ticks) - ms * 0.06, -2.0);
    // Both readings may fall in the same millisecond, so equal is allowed.
    EXPECT_GE(systime_ms(), ms);
}

} // namespace
