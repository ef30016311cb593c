/*
 * example.scale: multiplies each number it receives by a factor (its argument, 1 without
 * one), set again by the message "factor"; a list comes out scaled element by element.
 */
#include "ext.h"
#include "ext_obex.h"

typedef struct _scale {
    t_object ob;
    double factor;
    void *out;
} t_scale;

static t_class *scale_class = NULL;

static void *scale_new(t_symbol *s, long argc, t_atom *argv) {
    t_scale *x = (t_scale *)object_alloc(scale_class);
    (void)s;
    if (!x)
        return NULL;
    x->factor = argc > 0 ? atom_getfloat(argv) : 1.;
    x->out = outlet_new(x, NULL);
    return x;
}

static void scale_float(t_scale *x, double f) {
    outlet_float(x->out, f * x->factor);
}

static void scale_int(t_scale *x, long n) {
    scale_float(x, (double)n);
}

static void scale_list(t_scale *x, t_symbol *s, long argc, t_atom *argv) {
    t_atom scaled[64];
    long i;
    (void)s;
    /* A longer list would need memory of its own: said, not cut short in silence. */
    if (argc > 64) {
        object_error((t_object *)x, "a list of %ld numbers; at most 64", argc);
        return;
    }
    for (i = 0; i < argc; ++i)
        atom_setfloat(scaled + i, atom_getfloat(argv + i) * x->factor);
    outlet_list(x->out, NULL, (short)argc, scaled);
}

static void scale_factor(t_scale *x, double f) {
    x->factor = f;
    object_post((t_object *)x, "factor %g", f);
}

void ext_main(void *r) {
    t_class *c =
        class_new("example.scale", (method)scale_new, NULL, sizeof(t_scale), NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)scale_int, "int", A_LONG, 0);
    class_addmethod(c, (method)scale_float, "float", A_FLOAT, 0);
    class_addmethod(c, (method)scale_list, "list", A_GIMME, 0);
    class_addmethod(c, (method)scale_factor, "factor", A_FLOAT, 0);
    class_register(CLASS_BOX, c);
    scale_class = c;
}
