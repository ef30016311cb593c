/*
 * demo.inlets: inlets and outlets of every kind, as a message external makes them.
 *
 * Inlets, left to right: the left inlet (bang, int, anything), an int inlet (in1), a float
 * inlet (ft2), two proxies (3 and 4, any message, told apart by proxy_getinlet and by the
 * number the proxy writes, 0 again once the message is over). Outlets, left to right: bang, int, float, list.
 */
#include "ext.h"
#include "ext_obex.h"

typedef struct _inlets {
    t_object ob;
    void *proxies[2];
    long inletnum;
    void *out_int;
    void *out_float;
    void *out_list;
    t_atom_long addend;
} t_inlets;

static t_class *inlets_class = NULL;

static void *inlets_new(t_symbol *s, long argc, t_atom *argv) {
    t_inlets *x = (t_inlets *)object_alloc(inlets_class);
    (void)s;
    (void)argc;
    (void)argv;
    if (!x)
        return NULL;
    /* Right to left, as the documentation teaches: each new one goes to the left. */
    x->proxies[1] = proxy_new(x, 4, &x->inletnum);
    x->proxies[0] = proxy_new(x, 3, &x->inletnum);
    floatin(x, 2);
    intin(x, 1);
    x->out_list = listout(x);
    x->out_float = floatout(x);
    x->out_int = intout(x);
    bangout(x);
    return x;
}

static void inlets_free(t_inlets *x) {
    int i;
    for (i = 0; i < 2; ++i)
        if (x->proxies[i])
            object_free(x->proxies[i]);
}

/* The object header's outlet is the leftmost one. */
static void inlets_bang(t_inlets *x) {
    outlet_bang(x->ob.o_outlet);
}

static void inlets_int(t_inlets *x, long n) {
    outlet_int(x->out_int, n + x->addend);
}

static void inlets_in1(t_inlets *x, long n) {
    x->addend = n;
    object_post((t_object *)x, "addend %ld", n);
}

static void inlets_ft2(t_inlets *x, double f) {
    outlet_float(x->out_float, f * 2);
}

static void inlets_anything(t_inlets *x, t_symbol *s, long argc, t_atom *argv) {
    object_post((t_object *)x, "%s at inlet %ld (the proxy wrote %ld)", s->s_name,
                proxy_getinlet((t_object *)x), x->inletnum);
    outlet_anything(x->out_list, s, (short)argc, argv);
}

static void inlets_list(t_inlets *x, t_symbol *s, long argc, t_atom *argv) {
    (void)s;
    outlet_list(x->out_list, NULL, (short)argc, argv);
}

/* Frees the left proxy twice: the host says so the second time and nothing breaks. */
static void inlets_freetwice(t_inlets *x) {
    void *p = x->proxies[0];
    x->proxies[0] = NULL;
    object_free(p);
    object_free(p);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.inlets", (method)inlets_new, (method)inlets_free, (long)sizeof(t_inlets),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)inlets_bang, "bang", 0);
    class_addmethod(c, (method)inlets_int, "int", A_LONG, 0);
    class_addmethod(c, (method)inlets_in1, "in1", A_LONG, 0);
    class_addmethod(c, (method)inlets_ft2, "ft2", A_FLOAT, 0);
    class_addmethod(c, (method)inlets_list, "list", A_GIMME, 0);
    class_addmethod(c, (method)inlets_anything, "anything", A_GIMME, 0);
    class_addmethod(c, (method)inlets_freetwice, "freetwice", 0);
    class_register(CLASS_BOX, c);
    inlets_class = c;
}
