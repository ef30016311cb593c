/*
 * demo.outlets: outlets added and removed while the object lives, with their cords.
 *
 * An int goes out of every outlet, right to left. "grow" adds an outlet at the right,
 * "insert N" adds one just right of outlet N, "remove N" deletes outlet N (the outlets to its
 * right close up, their cords with them).
 */
#include "ext.h"
#include "ext_obex.h"

typedef struct _outlets {
    t_object ob;
} t_outlets;

static t_class *outlets_class = NULL;

static void *outlets_new(t_symbol *s, long argc, t_atom *argv) {
    t_outlets *x = (t_outlets *)object_alloc(outlets_class);
    (void)s;
    (void)argc;
    (void)argv;
    if (x)
        intout(x);
    return x;
}

static void outlets_int(t_outlets *x, long n) {
    long i;
    for (i = outlet_count((t_object *)x) - 1; i >= 0; --i)
        outlet_int(outlet_nth((t_object *)x, i), n);
}

static void outlets_grow(t_outlets *x) {
    outlet_append((t_object *)x, gensym("int"), NULL);
    object_post((t_object *)x, "%ld outlets", outlet_count((t_object *)x));
}

static void outlets_insert(t_outlets *x, long n) {
    void *after = outlet_nth((t_object *)x, n);
    if (!after) {
        object_error((t_object *)x, "no outlet %ld", n);
        return;
    }
    outlet_insert_after((t_object *)x, gensym("int"), NULL, after);
    object_post((t_object *)x, "%ld outlets", outlet_count((t_object *)x));
}

static void outlets_remove(t_outlets *x, long n) {
    void *which = outlet_nth((t_object *)x, n);
    if (!which) {
        object_error((t_object *)x, "no outlet %ld", n);
        return;
    }
    outlet_delete(which);
    object_post((t_object *)x, "%ld outlets", outlet_count((t_object *)x));
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.outlets", (method)outlets_new, (method)NULL, (long)sizeof(t_outlets), 0L,
                  A_GIMME, 0);
    class_addmethod(c, (method)outlets_int, "int", A_LONG, 0);
    class_addmethod(c, (method)outlets_grow, "grow", 0);
    class_addmethod(c, (method)outlets_insert, "insert", A_LONG, 0);
    class_addmethod(c, (method)outlets_remove, "remove", A_LONG, 0);
    class_register(CLASS_BOX, c);
    outlets_class = c;
}
