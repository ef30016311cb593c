// The system's clock and dates on the C library: ticks and milliseconds since the machine
// started, the date now, seconds since 1904 (the platform's epoch) both ways, and date text.
#include "ext.h"
#include "ext_systime.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// The local time of `t`: each platform's thread-safe form (localtime_s on Windows, with its
// arguments the other way round).
void localTime(std::time_t t, std::tm &out) {
#ifdef _WIN32
    localtime_s(&out, &t);
#else
    localtime_r(&t, &out);
#endif
}

// Seconds from 1 January 1904 to 1 January 1970, both GMT.
constexpr long long seconds_1904_to_1970 = 2082844800LL;

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void fromTm(const std::tm &tm, t_datetime *d) {
    d->year = static_cast<t_uint32>(tm.tm_year + 1900);
    d->month = static_cast<t_uint32>(tm.tm_mon + 1);
    d->day = static_cast<t_uint32>(tm.tm_mday);
    d->hour = static_cast<t_uint32>(tm.tm_hour);
    d->minute = static_cast<t_uint32>(tm.tm_min);
    d->second = static_cast<t_uint32>(tm.tm_sec);
    d->millisecond = 0; // the platform keeps the field for later; it stays 0 here too
}

std::tm toTm(const t_datetime *d) {
    std::tm tm{};
    tm.tm_year = static_cast<int>(d->year) - 1900;
    tm.tm_mon = static_cast<int>(d->month) - 1;
    tm.tm_mday = static_cast<int>(d->day);
    tm.tm_hour = static_cast<int>(d->hour);
    tm.tm_min = static_cast<int>(d->minute);
    tm.tm_sec = static_cast<int>(d->second);
    tm.tm_isdst = -1; // the C library decides whether summer time applied that day
    return tm;
}

const char *const month_names[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};

// Days from one local date to another (calendar days, not 24-hour spans).
long dayDifference(const t_datetime *a, const std::tm &b) {
    std::tm ta = toTm(a);
    ta.tm_hour = 12;
    std::tm tb = b;
    tb.tm_hour = 12;
    tb.tm_min = tb.tm_sec = 0;
    ta.tm_min = ta.tm_sec = 0;
    double diff = std::difftime(std::mktime(&ta), std::mktime(&tb));
    return static_cast<long>(diff >= 0 ? diff / 86400 + 0.5 : diff / 86400 - 0.5);
}

std::string dateText(const t_datetime *d, long flags) {
    char text[64] = "";
    unsigned month = d->month >= 1 && d->month <= 12 ? d->month : 1;
    if (flags & SYSDATEFORMAT_RELATIVE) {
        std::time_t now = std::time(nullptr);
        std::tm today{};
        localTime(now, today);
        long days = dayDifference(d, today);
        if (days == 0)
            return "Today";
        if (days == -1)
            return "Yesterday";
        if (days == 1)
            return "Tomorrow";
        flags &= ~static_cast<long>(SYSDATEFORMAT_RELATIVE);
        if (!flags)
            flags = SYSDATEFORMAT_FLAGS_MEDIUM;
    }
    switch (flags) {
    case SYSDATEFORMAT_FLAGS_SHORT:
        std::snprintf(text, sizeof(text), "%u/%u/%02u", month, d->day, d->year % 100);
        break;
    case SYSDATEFORMAT_FLAGS_MEDIUM:
        std::snprintf(text, sizeof(text), "%.3s %u, %u", month_names[month - 1], d->day, d->year);
        break;
    case SYSDATEFORMAT_FLAGS_LONG:
        std::snprintf(text, sizeof(text), "%s %u, %u", month_names[month - 1], d->day, d->year);
        break;
    default: break; // no date asked for
    }
    return text;
}

std::string timeText(const t_datetime *d, long flags) {
    char text[32] = "";
    unsigned hour12 = d->hour % 12 == 0 ? 12 : d->hour % 12;
    const char *half = d->hour < 12 ? "AM" : "PM";
    if (flags == SYSDATEFORMAT_FLAGS_SHORT)
        std::snprintf(text, sizeof(text), "%u:%02u %s", hour12, d->minute, half);
    else if (flags == SYSDATEFORMAT_FLAGS_MEDIUM || flags == SYSDATEFORMAT_FLAGS_LONG)
        std::snprintf(text, sizeof(text), "%u:%02u:%02u %s", hour12, d->minute, d->second, half);
    return text;
}

} // namespace

extern "C" {

// Sixtieths of a second since the machine started, as the platform counts ticks.
t_uint32 systime_ticks(void) {
    return static_cast<t_uint32>(static_cast<unsigned long long>(monotonicSeconds() * 60.0));
}

t_uint32 systime_ms(void) {
    return static_cast<t_uint32>(static_cast<unsigned long long>(monotonicSeconds() * 1000.0));
}

t_int64 systime_datetime_milliseconds(void) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<t_int64>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void systime_datetime(t_datetime *d) {
    if (!d)
        return;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localTime(now, tm);
    fromTm(tm, d);
}

t_ptr_uint systime_seconds(void) {
    return static_cast<t_ptr_uint>(static_cast<long long>(std::time(nullptr)) +
                                   seconds_1904_to_1970);
}

void systime_secondstodate(t_ptr_uint secs, t_datetime *d) {
    if (!d)
        return;
    auto t = static_cast<std::time_t>(static_cast<long long>(secs) - seconds_1904_to_1970);
    std::tm tm{};
    localTime(t, tm);
    fromTm(tm, d);
}

// A date before 1904 (or one mktime cannot place) answers 0, the epoch itself.
t_ptr_uint systime_datetoseconds(const t_datetime *d) {
    if (!d)
        return 0;
    std::tm tm = toTm(d);
    std::time_t t = std::mktime(&tm);
    long long secs = static_cast<long long>(t) + seconds_1904_to_1970;
    return t == static_cast<std::time_t>(-1) || secs < 0 ? 0 : static_cast<t_ptr_uint>(secs);
}

// "2007-12-24 12:21:00"; the parts missing from the end are 0, and the whole is 0 when the
// text does not start with a year.
void sysdateformat_strftimetodatetime(const char *strf, t_datetime *d) {
    if (!d)
        return;
    std::memset(d, 0, sizeof(*d));
    if (!strf)
        return;
    unsigned v[6] = {};
    int n = std::sscanf(strf, "%u-%u-%u %u:%u:%u", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
    if (n <= 0)
        return;
    d->year = v[0];
    d->month = v[1];
    d->day = v[2];
    d->hour = v[3];
    d->minute = v[4];
    d->second = v[5];
}

// Date and time in English, as "Dec 17, 2020 at 10:48 AM": each flag SHORT, MEDIUM or LONG,
// 0 to leave that part out, RELATIVE in the date flags for Today, Yesterday or Tomorrow.
void sysdateformat_formatdatetime(const t_datetime *d, long dateflags, long timeflags, char *s,
                                  long buflen) {
    if (!s || buflen <= 0)
        return;
    s[0] = 0;
    if (!d)
        return;
    std::string date = dateText(d, dateflags);
    std::string time = timeText(d, timeflags);
    std::string text = date.empty() ? time : time.empty() ? date : date + " at " + time;
    std::snprintf(s, static_cast<size_t>(buflen), "%s", text.c_str());
}

} // extern "C"
