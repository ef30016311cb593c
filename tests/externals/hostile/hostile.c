/*
 * hostile: a small external that does what careless or hostile externals do, for the tests of
 * what the host keeps whole around them.
 *
 *   crash          writes where nothing is mapped (a segmentation fault)
 *   selffree       frees itself from its own method
 *   flood T N      T threads at once (at most 64), each posting N lines "thread K line I"
 *                  (post, object_post, object_warn, object_error in turn) and making a symbol of
 *                  each, then deferring one call and setting a clock and the qelem, which post
 *                  once the main thread runs them; the method returns when all have ended
 */
#include "ext.h"
#include "ext_obex.h"

#include <stddef.h>
#include <stdio.h>

#define HOSTILE_MAX_THREADS 64

typedef struct _hostile t_hostile;

typedef struct _worker {
    t_hostile *owner;
    long index;
    long lines;
} t_worker;

struct _hostile {
    t_object ob;
    t_clock *clock;
    t_qelem *qelem;
    t_worker workers[HOSTILE_MAX_THREADS];
};

static t_class *hostile_class = NULL;

/* An address no process maps, though not null: the store faults for real, also in a build with
 * the undefined-behaviour checks, which would stop at a null pointer before it. */
static volatile size_t unmapped = 16; /* read at run time: the compiler sees no address */

static void hostile_crash(t_hostile *x) {
    volatile int *nowhere = (volatile int *)unmapped;
    (void)x;
    *nowhere = 1;
}

static void hostile_selffree(t_hostile *x) {
    object_free(x);
}

static void hostile_tick(t_hostile *x) {
    object_post(&x->ob, "clock ran");
}

static void hostile_queued(t_hostile *x) {
    object_post(&x->ob, "qelem ran");
}

static void hostile_deferred(t_hostile *x, t_symbol *s, short ac, t_atom *av) {
    object_post(&x->ob, "deferred %s %ld", s->s_name, ac > 0 ? (long)atom_getlong(av) : -1L);
}

static void *hostile_worker(t_worker *w) {
    t_hostile *x = w->owner;
    char text[64];
    long i;
    t_atom a;
    for (i = 0; i < w->lines; ++i) {
        snprintf(text, sizeof text, "thread %ld line %ld", w->index, i);
        if (gensym(text) != gensym(text))
            object_error(&x->ob, "gensym gave two symbols for %s", text);
        switch (i % 4) {
        case 0: post("%s", text); break;
        case 1: object_post(&x->ob, "%s", text); break;
        case 2: object_warn(&x->ob, "%s", text); break;
        default: object_error(&x->ob, "%s", text); break;
        }
    }
    atom_setlong(&a, w->index);
    defer_low(x, (method)hostile_deferred, gensym("from"), 1, &a);
    clock_fdelay(x->clock, 1);
    qelem_set(x->qelem);
    return NULL;
}

static void hostile_flood(t_hostile *x, long threads, long lines) {
    t_systhread started[HOSTILE_MAX_THREADS];
    long i, made = 0;
    unsigned int status = 0;
    if (threads < 1 || threads > HOSTILE_MAX_THREADS) {
        object_error(&x->ob, "flood: 1 to %d threads", HOSTILE_MAX_THREADS);
        return;
    }
    for (i = 0; i < threads; ++i) {
        x->workers[i].owner = x;
        x->workers[i].index = i;
        x->workers[i].lines = lines;
        started[i] = NULL;
        if (systhread_create((method)hostile_worker, &x->workers[i], 0, 0, 0, &started[i]) == 0)
            ++made;
        else
            object_error(&x->ob, "flood: thread %ld not started", i);
    }
    for (i = 0; i < threads; ++i)
        if (started[i])
            systhread_join(started[i], &status);
    object_post(&x->ob, "%ld threads ended", made);
}

static void *hostile_new(void) {
    t_hostile *x = (t_hostile *)object_alloc(hostile_class);
    if (!x)
        return NULL;
    x->clock = clock_new(x, (method)hostile_tick);
    x->qelem = qelem_new(x, (method)hostile_queued);
    return x;
}

static void hostile_free(t_hostile *x) {
    clock_free(x->clock);
    qelem_free(x->qelem);
}

C74_EXPORT void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("hostile", (method)hostile_new, (method)hostile_free, (long)sizeof(t_hostile),
                  NULL, 0);
    class_addmethod(c, (method)hostile_crash, "crash", 0);
    class_addmethod(c, (method)hostile_selffree, "selffree", 0);
    class_addmethod(c, (method)hostile_flood, "flood", A_LONG, A_LONG, 0);
    class_register(CLASS_BOX, c);
    hostile_class = c;
}
