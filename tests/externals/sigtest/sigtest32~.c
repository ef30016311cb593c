/*
 * sigtest32~: a signal object with only the 32-bit chain's "dsp" method and a t_int * perform
 * routine, as externals were written before Max 6.1; the host leaves it out of the chain.
 */
#include "ext.h"
#include "ext_obex.h"
#include "z_dsp.h"

typedef struct _sigtest32 {
    t_pxobject ob;
} t_sigtest32;

static t_class *sigtest32_class;

static t_int *sigtest32_perform(t_int *w) {
    return w + 4;
}

static void sigtest32_dsp(t_sigtest32 *x, t_signal **sp, short *count) {
    dsp_add(sigtest32_perform, 3, sp[0]->s_vec, sp[1]->s_vec, sp[0]->s_n);
}

static void *sigtest32_new(void) {
    t_sigtest32 *x = (t_sigtest32 *)object_alloc(sigtest32_class);
    if (!x)
        return NULL;
    dsp_setup((t_pxobject *)x, 1);
    outlet_new(x, "signal");
    return x;
}

static void sigtest32_free(t_sigtest32 *x) {
    dsp_free((t_pxobject *)x);
}

void ext_main(void *r) {
    t_class *c = class_new("sigtest32~", (method)sigtest32_new, (method)sigtest32_free,
                           sizeof(t_sigtest32), 0L, 0);
    class_addmethod(c, (method)sigtest32_dsp, "dsp", A_CANT, 0);
    class_dspinit(c);
    class_register(CLASS_BOX, c);
    sigtest32_class = c;
}
