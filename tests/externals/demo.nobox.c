/*
 * demo.nobox: a class registered in the "nobox" name space, as the documentation's data
 * objects are: code makes it with object_new(CLASS_NOBOX, ...), a script with newbare; no box
 * can hold it. It keeps a running sum: "int" adds, "bang" posts the sum.
 */
#include "ext.h"
#include "ext_obex.h"

typedef struct _nobox {
    t_object ob;
    t_atom_long sum;
} t_nobox;

static t_class *nobox_class = NULL;

static void *nobox_new(t_atom_long start) {
    t_nobox *x = (t_nobox *)object_alloc(nobox_class);
    if (x)
        x->sum = start;
    return x;
}

static void nobox_int(t_nobox *x, t_atom_long n) {
    x->sum += n;
}

static void nobox_bang(t_nobox *x) {
    object_post((t_object *)x, "sum %ld", (long)x->sum);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.nobox", (method)nobox_new, (method)NULL, (long)sizeof(t_nobox),
                  (method)NULL, A_DEFLONG, 0);
    class_addmethod(c, (method)nobox_int, "int", A_LONG, 0);
    class_addmethod(c, (method)nobox_bang, "bang", 0);
    class_register(CLASS_NOBOX, c);
    nobox_class = c;
}
