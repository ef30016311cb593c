/*
 * Host interface: the scheduler and the low-priority queue.
 */
#ifndef MAXHOST_EXT_PROTO_H
#define MAXHOST_EXT_PROTO_H

#include "ext.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- clocks, scheduled calls and logical time ----
 * Time is the host's logical time in milliseconds, from 0 when the host starts; it moves only
 * when the embedding program lets it (the maxhost script command "wait"). Events due at one
 * time run in the order they were set. A time already passed counts as now. Called from a
 * thread other than the main one, these calls are handed to the main thread and take effect at
 * its next scheduler pass (a delay counts from then). */
typedef void t_clock;
typedef void t_setclock;

t_clock *clock_new(void *obj, method fn);
void clock_set(t_clock *x, long when);
void clock_delay(t_clock *x, long n);
void clock_unset(t_clock *x);
void clock_fset(t_clock *x, double when);
void clock_fdelay(t_clock *x, double f);
void clock_getftime(double *time);
/* A clock is a host object: freeing it unsets it. Freeing it inside its own callback is safe. */
#define clock_free freeobject
void freeobject(void *op);

/* The host has no setclock objects, so these always use the millisecond scheduler, as Max
 * does for a null setclock or one that is not a setclock object. */
void setclock_delay(t_setclock *x, t_clock *c, long when);
void setclock_unset(t_setclock *x, t_clock *c);
long setclock_gettime(t_setclock *x);
void setclock_fdelay(t_setclock *x, t_clock *c, double f);
void setclock_getftime(t_setclock *x, double *time);

long gettime(void);
double gettime_forobject(t_object *x);

/* fun(ob, sym, argc, argv) at the logical time when (schedule) or after delay; the atoms are
 * copied. The _defer forms queue the call at the back of the low-priority queue when it falls
 * due. Calls for an object freed before they fall due are dropped. */
void schedule(void *ob, method fun, long when, t_symbol *sym, short argc, t_atom *argv);
void schedulef(void *ob, method fun, double when, t_symbol *sym, short argc, t_atom *argv);
void schedule_delay(void *ob, method fun, long delay, t_symbol *sym, short argc, t_atom *argv);
void schedule_fdelay(void *ob, method fun, double delay, t_symbol *sym, short argc, t_atom *argv);
void schedule_defer(void *ob, method fun, long delay, t_symbol *sym, short argc, t_atom *arv);
void schedule_fdefer(void *ob, method fun, double delay, t_symbol *sym, short argc, t_atom *arv);

/* ---- the low-priority queue: qelems and deferred calls ----
 * It runs on the main thread after the event that filled it: after each script command and
 * after each scheduler pass. */
typedef void t_qelem;

void *qelem_new(void *obj, method fn);
/* A qelem already queued stays where it is, and runs once. */
void qelem_set(t_qelem *x);
void qelem_unset(t_qelem *x);
/* Freeing a qelem inside its own callback is safe. */
void qelem_free(t_qelem *x);
void qelem_front(t_qelem *x);

/* fn(ob, sym, argc, argv), with the atoms copied. defer and defer_medium call at once on the
 * main thread; elsewhere (a clock callback, another thread) defer queues at the front and
 * defer_medium at the back. defer_low always queues at the back, defer_front at the front. */
void *defer(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);
void *defer_low(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);
void *defer_medium(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);
void *defer_front(void *ob, method fn, t_symbol *sym, short argc, t_atom *argv);

#ifdef __cplusplus
}
#endif

#endif
