/*
 * demo.itm: a transport through the low-level ITM calls, as the manual's ITM chapter uses them.
 *
 * The argument names the transport (none: the global one), referenced while the object lives.
 * "start", "stop" and "seek ticks" move it; "where" posts its state, ticks and bars/beats/units;
 * "timesig num denom" sets the signature; "at bar beat" posts the ticks of that location;
 * "later ticks" sets a clock for that many ticks' worth of milliseconds, and posts where the
 * transport is when it fires.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_itm.h"

typedef struct _itm_demo {
    t_object ob;
    t_itm *itm;
    void *clock;
} t_itm_demo;

static t_class *itm_demo_class = NULL;

static void itm_demo_where(t_itm_demo *x) {
    long bars = 0, beats = 0;
    double units = 0.;
    double ticks = itm_getticks(x->itm);
    itm_tickstobarbeatunits(x->itm, ticks, &bars, &beats, &units, TIME_FLAGS_LOCATION);
    object_post((t_object *)x, "%s %s: %.1f ticks, %ld %ld %.1f", itm_getname(x->itm)->s_name,
                itm_getstate(x->itm) ? "running" : "stopped", ticks, bars, beats, units);
}

static void itm_demo_fired(t_itm_demo *x) {
    object_post((t_object *)x, "fired");
    itm_demo_where(x);
}

static void *itm_demo_new(t_symbol *s, long argc, t_atom *argv) {
    t_itm_demo *x = (t_itm_demo *)object_alloc(itm_demo_class);
    (void)s;
    if (!x)
        return NULL;
    if (argc > 0 && atom_gettype(argv) == A_SYM)
        x->itm = (t_itm *)itm_getnamed(atom_getsym(argv), NULL, NULL, 1);
    else
        x->itm = (t_itm *)itm_getglobal();
    itm_reference(x->itm);
    x->clock = clock_new(x, (method)itm_demo_fired);
    return x;
}

static void itm_demo_free(t_itm_demo *x) {
    freeobject((t_object *)x->clock);
    itm_dereference(x->itm);
}

static void itm_demo_start(t_itm_demo *x) {
    itm_resume(x->itm);
}

static void itm_demo_stop(t_itm_demo *x) {
    itm_pause(x->itm);
}

static void itm_demo_seek(t_itm_demo *x, double ticks) {
    itm_seek(x->itm, itm_getticks(x->itm), ticks, 1);
}

static void itm_demo_timesig(t_itm_demo *x, long num, long denom) {
    long n = 0, d = 0;
    itm_settimesignature(x->itm, num, denom, 0);
    itm_gettimesignature(x->itm, &n, &d);
    object_post((t_object *)x, "time signature %ld/%ld", n, d);
}

static void itm_demo_at(t_itm_demo *x, long bar, long beat) {
    double ticks = 0.;
    itm_barbeatunitstoticks(x->itm, bar, beat, 0., &ticks, TIME_FLAGS_LOCATION);
    object_post((t_object *)x, "%ld %ld 0 is %.1f ticks, %.1f ms at %.1f bpm", bar, beat, ticks,
                itm_tickstoms(x->itm, ticks), itm_gettempo(x->itm));
}

static void itm_demo_later(t_itm_demo *x, double ticks) {
    clock_fdelay(x->clock, itm_tickstoms(x->itm, ticks));
}

void ext_main(void *r) {
    t_class *c = class_new("demo.itm", (method)itm_demo_new, (method)itm_demo_free,
                           sizeof(t_itm_demo), NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)itm_demo_start, "start", 0);
    class_addmethod(c, (method)itm_demo_stop, "stop", 0);
    class_addmethod(c, (method)itm_demo_seek, "seek", A_FLOAT, 0);
    class_addmethod(c, (method)itm_demo_where, "where", 0);
    class_addmethod(c, (method)itm_demo_timesig, "timesig", A_LONG, A_LONG, 0);
    class_addmethod(c, (method)itm_demo_at, "at", A_LONG, A_LONG, 0);
    class_addmethod(c, (method)itm_demo_later, "later", A_FLOAT, 0);
    class_register(CLASS_BOX, c);
    itm_demo_class = c;
}
