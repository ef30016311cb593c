/*
 * demo.expr: an expression object as the manual's expr chapter shows it.
 *
 * The box's arguments are an expression; expr_new parses it and reports the type of each
 * variable, which the object posts. A list gives the variables their values in order (each
 * converted to the type expr_new reported, a gap left A_NOTHING) and expr_eval's result goes
 * out of the outlet.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_expr.h"

typedef struct _expr_demo {
    t_object ob;
    void *outlet;
    t_expr *expression;
    t_atom types[9];
} t_expr_demo;

static t_class *expr_demo_class = NULL;

static void *expr_demo_new(t_symbol *s, long argc, t_atom *argv) {
    t_expr_demo *x = (t_expr_demo *)object_alloc(expr_demo_class);
    long i;
    char kinds[10];
    (void)s;
    if (!x)
        return NULL;
    x->expression = (t_expr *)expr_new(argc, argv, x->types);
    if (!x->expression) {
        object_free(x);
        return NULL;
    }
    for (i = 0; i < 9; i++)
        kinds[i] = x->types[i].a_type == A_LONG ? 'i' : x->types[i].a_type == A_FLOAT ? 'f' : '-';
    kinds[9] = '\0';
    object_post((t_object *)x, "variables: %s", kinds);
    x->outlet = outlet_new(x, NULL);
    return x;
}

static void expr_demo_free(t_expr_demo *x) {
    if (x->expression)
        object_free(x->expression);
}

static void expr_demo_list(t_expr_demo *x, t_symbol *s, long argc, t_atom *argv) {
    t_atom values[9];
    t_atom result;
    long i, given = 0;
    (void)s;
    for (i = 0; i < 9; i++) {
        if (x->types[i].a_type == A_LONG)
            atom_setlong(&values[i], given < argc ? atom_getlong(&argv[given++]) : 0);
        else if (x->types[i].a_type == A_FLOAT)
            atom_setfloat(&values[i], given < argc ? atom_getfloat(&argv[given++]) : 0.);
        else
            values[i].a_type = A_NOTHING;
    }
    expr_eval(x->expression, 9, values, &result);
    if (result.a_type == A_FLOAT)
        outlet_float(x->outlet, atom_getfloat(&result));
    else
        outlet_int(x->outlet, atom_getlong(&result));
}

static void expr_demo_int(t_expr_demo *x, long n) {
    t_atom a;
    atom_setlong(&a, n);
    expr_demo_list(x, NULL, 1, &a);
}

void ext_main(void *r) {
    t_class *c = class_new("demo.expr", (method)expr_demo_new, (method)expr_demo_free,
                           sizeof(t_expr_demo), NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)expr_demo_list, "list", A_GIMME, 0);
    class_addmethod(c, (method)expr_demo_int, "int", A_LONG, 0);
    class_register(CLASS_BOX, c);
    expr_demo_class = c;
}
