/*
 * clockprobe: a small external that uses the scheduler the way externals do, so that tests
 * can check the logical times and the order in which the host runs what it sets.
 *
 *   at MS TAG        a clock posts "TAG at T" after MS ms (a clock of its own per message);
 *                    the tag "again" also sets, from that callback, a clock for no delay
 *                    that posts "again at T"
 *   chain MS N       a clock that, N times, posts and sets itself again MS ms later
 *   defers           from a clock: one defer_low (queued at the back), then one defer (front)
 *   qelem            sets its qelem twice: it runs once
 *   lowcall ...      an A_DEFER_LOW method: posts its atoms after the command
 *   usurp ...        an A_USURP_LOW method: of the calls waiting, only the last runs
 *   schedule MS ...  schedule_delay with atoms
 *   threads          posts which thread a method, a clock, a qelem and a deferred call run in
 *   spawn            a thread of its own sets a clock for 10 ms, the qelem and a defer_low call
 *   selffree MS      a clock that frees itself in its own callback
 *   forget MS        a clock set and never freed by the free method, for the host to drop
 */
#include "ext.h"
#include "ext_obex.h"

#define CLOCKPROBE_SLOTS 16

typedef struct _clockprobe {
    t_object ob;
    t_clock *clocks[CLOCKPROBE_SLOTS];
    t_symbol *tags[CLOCKPROBE_SLOTS];
    long used;
    t_clock *chain;
    double chain_ms;
    long chain_left;
    t_clock *again;
    t_clock *defers;
    t_clock *threads;
    t_clock *self;
    t_clock *forgotten;
    t_qelem *qelem;
    short thread_saw_main;
    short thread_saw_timer;
} t_clockprobe;

static t_class *clockprobe_class = NULL;

static double now_ms(void) {
    double t;
    clock_getftime(&t);
    return t;
}

static const char *thread_name(void) {
    if (systhread_ismainthread())
        return "main";
    if (systhread_istimerthread())
        return "timer";
    return "other";
}

#define SLOT_TICK(n)                                                                               \
    static void clockprobe_tick##n(t_clockprobe *x) {                                              \
        object_post(&x->ob, "%s at %g", x->tags[n]->s_name, now_ms());                             \
        if (x->tags[n] == gensym("again"))                                                         \
            clock_delay(x->again, 0);                                                              \
    }
/* One line per row of ticks; the formatter cannot settle on a layout for these. */
/* clang-format off */
SLOT_TICK(0) SLOT_TICK(1) SLOT_TICK(2) SLOT_TICK(3) SLOT_TICK(4) SLOT_TICK(5) SLOT_TICK(6)
SLOT_TICK(7) SLOT_TICK(8) SLOT_TICK(9) SLOT_TICK(10) SLOT_TICK(11) SLOT_TICK(12)
SLOT_TICK(13) SLOT_TICK(14) SLOT_TICK(15)
    /* clang-format on */

    static method slot_ticks[CLOCKPROBE_SLOTS] = {
        (method)clockprobe_tick0,  (method)clockprobe_tick1,  (method)clockprobe_tick2,
        (method)clockprobe_tick3,  (method)clockprobe_tick4,  (method)clockprobe_tick5,
        (method)clockprobe_tick6,  (method)clockprobe_tick7,  (method)clockprobe_tick8,
        (method)clockprobe_tick9,  (method)clockprobe_tick10, (method)clockprobe_tick11,
        (method)clockprobe_tick12, (method)clockprobe_tick13, (method)clockprobe_tick14,
        (method)clockprobe_tick15};

static void clockprobe_at(t_clockprobe *x, double ms, t_symbol *tag) {
    if (x->used == CLOCKPROBE_SLOTS) {
        object_error(&x->ob, "no clock left");
        return;
    }
    x->tags[x->used] = tag;
    clock_fdelay(x->clocks[x->used], ms);
    x->used++;
}

static void clockprobe_chain_tick(t_clockprobe *x) {
    object_post(&x->ob, "chain %ld at %g", x->chain_left, now_ms());
    if (--x->chain_left > 0)
        clock_fdelay(x->chain, x->chain_ms);
}

static void clockprobe_chain(t_clockprobe *x, double ms, long n) {
    x->chain_ms = ms;
    x->chain_left = n;
    clock_fdelay(x->chain, ms);
}

static void clockprobe_again_tick(t_clockprobe *x) {
    object_post(&x->ob, "again at %g", now_ms());
}

static void clockprobe_deferred(t_clockprobe *x, t_symbol *s, short ac, t_atom *av) {
    object_post(&x->ob, "%s in %s with %d atoms%s%s at %g", s->s_name, thread_name(), ac,
                ac > 0 ? ", the first " : "", ac > 0 ? atom_getsym(av)->s_name : "", now_ms());
}

static void clockprobe_defers_tick(t_clockprobe *x) {
    t_atom a;
    atom_setsym(&a, gensym("one"));
    defer_low(x, (method)clockprobe_deferred, gensym("low"), 1, &a);
    defer(x, (method)clockprobe_deferred, gensym("front"), 0, NULL);
    object_post(&x->ob, "clock done at %g", now_ms());
}

static void clockprobe_qtask(t_clockprobe *x) {
    object_post(&x->ob, "qelem in %s at %g", thread_name(), now_ms());
}

static void clockprobe_threads_tick(t_clockprobe *x) {
    object_post(&x->ob, "clock in %s", thread_name());
    qelem_set(x->qelem);
    defer(x, (method)clockprobe_deferred, gensym("deferred"), 0, NULL);
}

static void clockprobe_threads(t_clockprobe *x) {
    object_post(&x->ob, "method in %s", thread_name());
    clock_delay(x->threads, 0);
    defer(x, (method)clockprobe_deferred, gensym("defer-from-method"), 0, NULL);
}

static void clockprobe_qelem(t_clockprobe *x) {
    qelem_set(x->qelem);
    qelem_set(x->qelem);
    object_post(&x->ob, "qelem set twice");
}

static void clockprobe_lowcall(t_clockprobe *x, t_symbol *s, long ac, t_atom *av) {
    object_post(&x->ob, "%s in %s with %ld atoms, the first %ld", s->s_name, thread_name(), ac,
                ac > 0 ? (long)atom_getlong(av) : 0L);
}

static void *clockprobe_thread_main(t_clockprobe *x) {
    t_atom a;
    x->thread_saw_main = systhread_ismainthread();
    x->thread_saw_timer = systhread_istimerthread();
    clock_fdelay(x->threads, 10);
    qelem_set(x->qelem);
    atom_setsym(&a, gensym("thread"));
    defer_low(x, (method)clockprobe_deferred, gensym("handed"), 1, &a);
    systhread_exit(7);
    return NULL;
}

static void clockprobe_spawn(t_clockprobe *x) {
    t_systhread t = NULL;
    unsigned int status = 0;
    if (systhread_create((method)clockprobe_thread_main, x, 0, 0, 0, &t) != 0) {
        object_error(&x->ob, "no thread");
        return;
    }
    systhread_join(t, &status);
    object_post(&x->ob, "thread ended with %u, main %d, timer %d", status, x->thread_saw_main,
                x->thread_saw_timer);
}

static void clockprobe_self_tick(t_clockprobe *x) {
    object_post(&x->ob, "freeing my clock at %g", now_ms());
    clock_free(x->self);
    x->self = NULL;
}

static void clockprobe_selffree(t_clockprobe *x, double ms) {
    if (!x->self)
        x->self = clock_new(x, (method)clockprobe_self_tick);
    clock_fdelay(x->self, ms);
}

static void clockprobe_forgotten_tick(t_clockprobe *x) {
    object_post(&x->ob, "forgotten clock ran at %g", now_ms());
}

static void clockprobe_forget(t_clockprobe *x, double ms) {
    if (!x->forgotten)
        x->forgotten = clock_new(x, (method)clockprobe_forgotten_tick);
    clock_fdelay(x->forgotten, ms);
}

static void clockprobe_scheduled(t_clockprobe *x, t_symbol *s, short ac, t_atom *av) {
    clockprobe_deferred(x, s, ac, av);
}

static void clockprobe_schedule(t_clockprobe *x, t_symbol *s, long ac, t_atom *av) {
    (void)s;
    if (ac < 1)
        return;
    schedule_delay(x, (method)clockprobe_scheduled, (long)atom_getlong(av), gensym("scheduled"),
                   (short)(ac - 1), av + 1);
}

static void *clockprobe_new(void) {
    long i;
    t_clockprobe *x = (t_clockprobe *)object_alloc(clockprobe_class);
    if (!x)
        return NULL;
    for (i = 0; i < CLOCKPROBE_SLOTS; i++)
        x->clocks[i] = clock_new(x, slot_ticks[i]);
    x->chain = clock_new(x, (method)clockprobe_chain_tick);
    x->again = clock_new(x, (method)clockprobe_again_tick);
    x->defers = clock_new(x, (method)clockprobe_defers_tick);
    x->threads = clock_new(x, (method)clockprobe_threads_tick);
    x->qelem = qelem_new(x, (method)clockprobe_qtask);
    return x;
}

static void clockprobe_defers(t_clockprobe *x) {
    clock_delay(x->defers, 0);
}

/* Frees every clock but the forgotten one: the host drops what that one still has set. */
static void clockprobe_free(t_clockprobe *x) {
    long i;
    for (i = 0; i < CLOCKPROBE_SLOTS; i++)
        clock_free(x->clocks[i]);
    clock_free(x->chain);
    clock_free(x->again);
    clock_free(x->defers);
    clock_free(x->threads);
    if (x->self)
        clock_free(x->self);
    qelem_free(x->qelem);
}

C74_EXPORT void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("clockprobe", (method)clockprobe_new, (method)clockprobe_free,
                  (long)sizeof(t_clockprobe), NULL, 0);
    class_addmethod(c, (method)clockprobe_at, "at", A_FLOAT, A_SYM, 0);
    class_addmethod(c, (method)clockprobe_chain, "chain", A_FLOAT, A_LONG, 0);
    class_addmethod(c, (method)clockprobe_defers, "defers", 0);
    class_addmethod(c, (method)clockprobe_qelem, "qelem", 0);
    class_addmethod(c, (method)clockprobe_lowcall, "lowcall", A_DEFER_LOW, 0);
    class_addmethod(c, (method)clockprobe_lowcall, "usurp", A_USURP_LOW, 0);
    class_addmethod(c, (method)clockprobe_schedule, "schedule", A_GIMME, 0);
    class_addmethod(c, (method)clockprobe_threads, "threads", 0);
    class_addmethod(c, (method)clockprobe_spawn, "spawn", 0);
    class_addmethod(c, (method)clockprobe_selffree, "selffree", A_FLOAT, 0);
    class_addmethod(c, (method)clockprobe_forget, "forget", A_FLOAT, 0);
    class_register(CLASS_BOX, c);
    clockprobe_class = c;
}
