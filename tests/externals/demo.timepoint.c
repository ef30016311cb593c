/*
 * demo.timepoint: a permanent event, as the manual's ITM chapter places one: it bangs each
 * time the running transport reaches "targettime" (ticks or a bars/beats/units location,
 * 1 1 0 being the start). "targetms" follows the target's time in milliseconds (time_listen,
 * tempo-relative values only); "phase" posts where the transport is within "targettime".
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_time.h"

typedef struct _timepoint {
    t_object t_ob;
    t_object *t_time;
    void *t_outlet;
    double t_targetms;
} t_timepoint;

static t_class *s_timepoint_class = NULL;

static void timepoint_tick(t_timepoint *x) {
    object_post((t_object *)x, "reached at %.1f ticks",
                itm_getticks((t_itm *)time_getitm(x->t_time)));
    outlet_bang(x->t_outlet);
}

static void timepoint_phase(t_timepoint *x) {
    double phase = 0., slope = 0., ticks = 0.;
    time_getphase(x->t_time, &phase, &slope, &ticks);
    object_post((t_object *)x, "phase %.3f, slope %.6f per ms, at %.1f ticks", phase, slope, ticks);
}

static void timepoint_reschedule(t_timepoint *x) {
    object_post((t_object *)x, "now on %s", itm_getname((t_itm *)time_getitm(x->t_time))->s_name);
}

static void *timepoint_new(t_symbol *s, long argc, t_atom *argv) {
    t_timepoint *x = (t_timepoint *)object_alloc(s_timepoint_class);
    (void)s;
    if (!x)
        return NULL;
    x->t_outlet = bangout(x);
    x->t_targetms = 0.;
    x->t_time =
        (t_object *)time_new((t_object *)x, gensym("targettime"), (method)timepoint_tick,
                             TIME_FLAGS_TICKSONLY | TIME_FLAGS_USECLOCK | TIME_FLAGS_PERMANENT |
                                 TIME_FLAGS_LOCATION | TIME_FLAGS_POSITIVE | TIME_FLAGS_TRANSPORT);
    time_listen(x->t_time, gensym("targetms"), TIME_FLAGS_LISTENTICKS);
    attr_args_process(x, (short)argc, argv);
    return x;
}

static void timepoint_free(t_timepoint *x) {
    freeobject(x->t_time);
}

void ext_main(void *r) {
    t_class *c = class_new("demo.timepoint", (method)timepoint_new, (method)timepoint_free,
                           sizeof(t_timepoint), NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)timepoint_phase, "phase", 0);
    class_addmethod(c, (method)timepoint_reschedule, "reschedule", A_CANT, 0);
    class_time_addattr(c, "targettime", "Target Time",
                       TIME_FLAGS_TICKSONLY | TIME_FLAGS_LOCATION | TIME_FLAGS_PERMANENT |
                           TIME_FLAGS_TRANSPORT | TIME_FLAGS_POSITIVE);
    CLASS_ATTR_DOUBLE(c, "targetms", 0, t_timepoint, t_targetms);
    class_register(CLASS_BOX, c);
    s_timepoint_class = c;
}
