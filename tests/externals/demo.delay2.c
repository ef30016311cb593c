/*
 * demo.delay2: a delay in tempo-relative time, as the manual's ITM chapter builds delay2.
 *
 * "bang" schedules a bang out of the left outlet after "delaytime" (ticks, note values or
 * bars/beats/units), moved onto the next boundary of "quantize" when that is not 0; the right
 * outlet bangs after one and a half times the delay, in milliseconds on a plain clock, as the
 * manual's low-level example does. A number in the right inlet sets the delay in ticks. "stop"
 * cancels the delay, "now" bangs at once (on the next boundary when quantised); "transport" (an attribute) chooses the transport it runs on. Each bang is
 * posted with the transport's position, so a script sees where it came.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_time.h"

typedef struct delay2 {
    t_object d_obj;
    void *d_outlet;
    void *d_proxy;
    long d_inletnum;
    t_object *d_timeobj;
    void *d_outlet2;
    t_object *d_quantize;
    void *d_clock;
} t_delay2;

static t_class *s_delay2_class = NULL;

static void delay2_post_where(t_delay2 *x, const char *what) {
    t_itm *itm = (t_itm *)time_getitm(x->d_timeobj);
    object_post((t_object *)x, "%s at %.1f ticks", what, itm_getticks(itm));
}

static void delay2_tick(t_delay2 *x) {
    delay2_post_where(x, "delayed");
    outlet_bang(x->d_outlet);
}

static void delay2_clocktick(t_delay2 *x) {
    delay2_post_where(x, "calculated");
    outlet_bang(x->d_outlet2);
}

static void delay2_bang(t_delay2 *x) {
    double ms, tix;

    time_schedule(x->d_timeobj, x->d_quantize);

    tix = time_getticks(x->d_timeobj);
    tix += (tix / 2);
    ms = itm_tickstoms(time_getitm(x->d_timeobj), tix);
    clock_fdelay(x->d_clock, ms);
}

/* A bang now, or on the next boundary of the quantisation. */
static void delay2_now(t_delay2 *x) {
    time_now(x->d_timeobj, x->d_quantize);
}

static void delay2_stop(t_delay2 *x) {
    time_stop(x->d_timeobj);
    clock_unset(x->d_clock);
}

/* A number in the right inlet is a delay in ticks; in the left, a delay and a bang. */
static void delay2_float(t_delay2 *x, double f) {
    t_atom a;
    atom_setfloat(&a, f);
    time_setvalue(x->d_timeobj, NULL, 1, &a);
    if (proxy_getinlet((t_object *)x) == 0)
        delay2_bang(x);
}

static void delay2_int(t_delay2 *x, long n) {
    delay2_float(x, (double)n);
}

/* Where the next delay would come, and the values in milliseconds and ticks. */
static void delay2_info(t_delay2 *x) {
    double q = time_calcquantize(x->d_timeobj, (t_itm *)time_getitm(x->d_timeobj), x->d_quantize);
    object_post((t_object *)x, "delay %.1f ticks (%.1f ms, %s), quantised %.1f ticks from now",
                time_getticks(x->d_timeobj), time_getms(x->d_timeobj),
                time_isfixedunit(x->d_timeobj) ? "fixed" : "tempo-relative", q);
}

/* The transport changed: a delay waiting on the old one is set again on the new one. */
static void delay2_reschedule(t_delay2 *x) {
    object_post((t_object *)x, "transport %s",
                itm_getname((t_itm *)time_getitm(x->d_timeobj))->s_name);
}

static void *delay2_new(t_symbol *s, long argc, t_atom *argv) {
    t_delay2 *x = (t_delay2 *)object_alloc(s_delay2_class);
    t_atom a;
    (void)s;
    if (!x)
        return NULL;
    x->d_inletnum = 0;
    x->d_proxy = proxy_new(x, 1, &x->d_inletnum);
    x->d_outlet2 = bangout(x);
    x->d_outlet = bangout(x);

    x->d_timeobj =
        (t_object *)time_new((t_object *)x, gensym("delaytime"), (method)delay2_tick,
                             TIME_FLAGS_TICKSONLY | TIME_FLAGS_USECLOCK | TIME_FLAGS_TRANSPORT);
    x->d_quantize =
        (t_object *)time_new((t_object *)x, gensym("quantize"), NULL, TIME_FLAGS_TICKSONLY);
    x->d_clock = clock_new((t_object *)x, (method)delay2_clocktick);
    atom_setfloat(&a, 0.);
    time_setvalue(x->d_timeobj, NULL, 1, &a);
    time_setvalue(x->d_quantize, NULL, 1, &a);
    attr_args_process(x, (short)argc, argv);
    return x;
}

static void delay2_free(t_delay2 *x) {
    freeobject(x->d_timeobj);
    freeobject(x->d_quantize);
    freeobject((t_object *)x->d_proxy);
    freeobject((t_object *)x->d_clock);
}

void ext_main(void *r) {
    t_class *c = class_new("demo.delay2", (method)delay2_new, (method)delay2_free, sizeof(t_delay2),
                           NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)delay2_bang, "bang", 0);
    class_addmethod(c, (method)delay2_int, "int", A_LONG, 0);
    class_addmethod(c, (method)delay2_float, "float", A_FLOAT, 0);
    class_addmethod(c, (method)delay2_stop, "stop", 0);
    class_addmethod(c, (method)delay2_now, "now", 0);
    class_addmethod(c, (method)delay2_info, "info", 0);
    class_addmethod(c, (method)delay2_reschedule, "reschedule", A_CANT, 0);
    class_time_addattr(c, "delaytime", "Delay Time",
                       TIME_FLAGS_TICKSONLY | TIME_FLAGS_USECLOCK | TIME_FLAGS_TRANSPORT);
    class_time_addattr(c, "quantize", "Quantization", TIME_FLAGS_TICKSONLY);
    class_register(CLASS_BOX, c);
    s_delay2_class = c;
}
