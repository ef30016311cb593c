/*
 * Host interface: time objects, the high-level face of ITM. A time object belongs to an
 * object and an attribute of it; it holds one time value (milliseconds, ticks, a note value,
 * bars/beats/units, hertz, samples, hh:mm:ss), converts it, and, when made to schedule, runs
 * its owner's task after that interval or at that position of its transport.
 */
/* time objects: src/time/time_objects.cpp; scheduling: src/time/time_schedule.cpp;
 * class_time_addattr, time_getnamed, time_listen: src/time/time_attributes.cpp */
#ifndef MAXHOST_EXT_TIME_H
#define MAXHOST_EXT_TIME_H

#include "ext_itm.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef t_object t_timeobject;
#endif

/* Making one, finding one by its owner and attribute, the time attributes of a class. */
void *time_new(t_object *owner, t_symbol *attrname, method tick, long flags);
t_object *time_getnamed(t_object *owner, t_symbol *attrname);
void class_time_addattr(t_class *c, const char *attrname, const char *attrlabel, long flags);
void time_listen(t_timeobject *x, t_symbol *attr, long flags);

/* The value: set by a message's atoms, read in milliseconds or ticks. */
void time_setvalue(t_timeobject *tx, t_symbol *s, long argc, t_atom *argv);
double time_getms(t_timeobject *x);
double time_getticks(t_timeobject *x);
long time_isfixedunit(t_timeobject *x);
void *time_getitm(t_timeobject *ox);
void time_getphase(t_timeobject *tx, double *phase, double *slope, double *ticks);

/* Scheduling the owner's task: after the value, quantised to another time object's value. */
void time_schedule(t_timeobject *x, t_timeobject *quantize);
void time_schedule_limit(t_timeobject *x, t_timeobject *quantize);
void time_now(t_timeobject *x, t_timeobject *quantize);
void time_stop(t_timeobject *x);
void time_tick(t_timeobject *x);
double time_calcquantize(t_timeobject *ox, t_itm *vitm, t_timeobject *oq);

END_USING_C_LINKAGE

#endif
