/*
 * Host interface: the system's clock and the date, on the C library. Seconds are counted
 * from midnight 1 January 1904 GMT; dates are local time.
 */
/* time and dates: src/system/systime.cpp */
#ifndef MAXHOST_EXT_SYSTIME_H
#define MAXHOST_EXT_SYSTIME_H

#include "ext_prefix.h"
#include "max_types.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _datetime {
    t_uint32 year;
    t_uint32 month; /* 1 to 12 */
    t_uint32 day;   /* 1 to 31 */
    t_uint32 hour;
    t_uint32 minute;
    t_uint32 second;
    t_uint32 millisecond;
} t_datetime;

typedef enum {
    SYSDATEFORMAT_FLAGS_SHORT = 1,
    SYSDATEFORMAT_FLAGS_MEDIUM = 2,
    SYSDATEFORMAT_FLAGS_LONG = 3,
    SYSDATEFORMAT_RELATIVE = 16
} e_max_dateflags;
#endif

t_uint32 systime_ticks(void);
t_uint32 systime_ms(void);
t_int64 systime_datetime_milliseconds(void);
void systime_datetime(t_datetime *d);
t_ptr_uint systime_seconds(void);
void systime_secondstodate(t_ptr_uint secs, t_datetime *d);
t_ptr_uint systime_datetoseconds(const t_datetime *d);
void sysdateformat_strftimetodatetime(const char *strf, t_datetime *d);
void sysdateformat_formatdatetime(const t_datetime *d, long dateflags, long timeflags, char *s,
                                  long buflen);

END_USING_C_LINKAGE

#endif
