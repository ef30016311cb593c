/*
 * demo.old~: a signal object of the 32-bit chain only (a "dsp" method, dsp_add, a t_int *
 * perform routine), as externals were written before Max 6.1. Max 6.1 and later no longer run
 * such objects, and neither does maxhost: it is left out of the chain with an error naming its
 * box, and the rest of the graph runs. It is here to show that refusal.
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"

/* dsp_add is declared deprecated, which is the point of this object. */
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif

typedef struct _old {
    t_pxobject ob;
} t_old;

static t_class *old_class = NULL;

static void *old_new(void) {
    t_old *x = (t_old *)object_alloc(old_class);
    if (!x)
        return NULL;
    dsp_setup((t_pxobject *)x, 1);
    outlet_new((t_object *)x, "signal");
    return x;
}

/* Arguments: the input vector, the output vector, the sample count. */
static t_int *old_perform(t_int *w) {
    t_sample *in = (t_sample *)w[1];
    t_sample *out = (t_sample *)w[2];
    int n = (int)w[3];
    while (n--)
        *out++ = 2 * *in++;
    return w + 4;
}

static void old_dsp(t_old *x, t_signal **sp, short *count) {
    (void)x;
    (void)count;
    dsp_add(old_perform, 3, sp[0]->s_vec, sp[1]->s_vec, sp[0]->s_n);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.old~", (method)old_new, (method)dsp_free, (long)sizeof(t_old), (method)NULL,
                  0);
    class_addmethod(c, (method)old_dsp, "dsp", A_CANT, 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    old_class = c;
}
