/*
 * Host interface: ITM, the tempo-based time of transports. Each ITM object keeps a transport
 * (running or paused, a position in ticks), a tempo and a time signature, and converts between
 * ticks, milliseconds, samples and bars/beats/units. Its milliseconds are the scheduler's
 * logical time, so a transport moves exactly as clocks do.
 */
/* ITM transports and conversions: src/time/itm.cpp; time values as atoms (itm_parse, itm_format):
 * src/time/itm_text.cpp; ITM clocks (itmclock_*): src/time/itm_clocks.cpp */
#ifndef MAXHOST_EXT_ITM_H
#define MAXHOST_EXT_ITM_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _itm t_itm;
typedef struct _itmclock t_itmclock;

typedef struct _clocksource {
    t_object c_ob;
    method c_getticks;
    method c_getstate;
    t_symbol *c_name;
    long c_usedcount;
    method c_gettempo;
    method c_gettimesig;
    method c_getsr;
} t_clocksource;

typedef struct _tschange {
    long c_num;
    long c_denom;
    double c_tsbaseticks; /* -1: not known */
    long c_tsbasebars;    /* -1: not known */
} t_tschange;

typedef enum _itm_notification_flags {
    ITM_NOTIFY_NONE = 0x00,
    ITM_NOTIFY_TEMPO = 0x01,
    ITM_NOTIFY_UPDATESTATE = 0x02,
    ITM_NOTIFY_SEEK = 0x04,
    ITM_NOTIFY_TIMESIG = 0x08
} t_itm_notification_flags;

typedef struct _itm_notification_info {
    long flags;
    double tempo;
    double location[2];
    long transport;
    t_tschange *timesig;
} t_itm_notification_info;

enum {
    TIME_FLAGS_LOCATION = 0x0001,
    TIME_FLAGS_TICKSONLY = 0x0002,
    TIME_FLAGS_FIXEDONLY = 0x0004,
    TIME_FLAGS_LOOKAHEAD = 0x0008,
    TIME_FLAGS_USECLOCK = 0x0010,
    TIME_FLAGS_USEQELEM = 0x0020,
    TIME_FLAGS_FIXED = 0x0040,
    TIME_FLAGS_PERMANENT = 0x0080,
    TIME_FLAGS_TRANSPORT = 0x0100,
    TIME_FLAGS_EVENTLIST = 0x0200,
    TIME_FLAGS_CHECKSCHEDULE = 0x0400,
    TIME_FLAGS_LISTENTICKS = 0x0800,
    TIME_FLAGS_NOUNITS = 0x1000,
    TIME_FLAGS_BBUSOURCE = 0x2000,
    TIME_FLAGS_POSITIVE = 0x4000
};
#endif

/* The global transport, named "internal"; a named one, made when create is non-zero. */
void *itm_getglobal(void);
void *itm_getnamed(t_symbol *s, void *scheduler, t_symbol *defaultclocksourcename, long create);
void *itm_getfromarg(t_object *o, t_symbol *s);
void itm_reference(t_itm *x);
void itm_dereference(t_itm *x);
t_symbol *itm_getname(t_itm *x);

/* The transport: logical milliseconds, position in ticks, running or paused. */
double itm_gettime(t_itm *x);
double itm_getticks(t_itm *x);
void itm_seek(t_itm *x, double oldticks, double newticks, long chase);
void itm_pause(t_itm *x);
void itm_resume(t_itm *x);
long itm_getstate(t_itm *x);
void itm_dump(t_itm *x);

/* Tempo, time signature and the ticks of a quarter note (480 unless set). */
void itm_settimesignature(t_itm *x, long num, long denom, long flags);
void itm_gettimesignature(t_itm *x, long *num, long *denom);
void itm_setresolution(double res);
double itm_getresolution(void);
double itm_gettempo(t_itm *x);
double itm_getsr(t_itm *x);

/* Conversions at the transport's tempo, time signature and the audio's sample rate. */
double itm_tickstoms(t_itm *x, double ticks);
double itm_mstoticks(t_itm *x, double ms);
double itm_mstosamps(t_itm *x, double ms);
double itm_sampstoms(t_itm *x, double samps);
void itm_barbeatunitstoticks(t_itm *x, long bars, long beats, double units, double *ticks,
                             char position);
void itm_tickstobarbeatunits(t_itm *x, double ticks, long *bars, long *beats, double *units,
                             char position);
long itm_isunitfixed(t_symbol *u);

/* Time values as atoms. itm_parse reads a value (500, 500 ms, 4n, 1 2 0, 480 ticks, 2 hz,
 * 44100 samples, 00:00:01.500) into ticks and fixed milliseconds, both always written, with
 * its unit; bbu, when given, receives three longs (bars, beats, units) and bbusource whether
 * the value was given in bars/beats/units. itm_format writes a value back in a unit, into
 * *argv as atom_alloc_array does. */
t_max_err itm_parse(t_itm *x, long argc, t_atom *argv, long flags, double *ticks, double *fixed,
                    t_symbol **unit, long *bbu, char *bbusource);
void itm_format(t_itm *x, double ms, double ticks, long flags, t_symbol *unit, long *argc,
                t_atom **argv);

/* ITM clocks: an event on a transport that calls task(owner) when the transport reaches it.
 * A temporary one fires once, a delay of ticks from now; a permanent one fires each time the
 * running transport reaches its position. */
void itmclock_delay(t_itmclock *x, t_itm *m, t_symbol *eventlist, double delay, long quantization);
void *itmclock_new(t_object *owner, t_object *timeobj, method task, method killer, long permanent);
void itmclock_set(t_itmclock *x, t_itm *m, t_symbol *eventlist, double time);
void itmclock_unset(t_itmclock *x);

END_USING_C_LINKAGE

#endif
