/*
 * demo.attrkinds: the rest of the attribute macros as externals write them: attributes named
 * after their field (STRUCT_ATTR_*), class-wide values (STATIC_ATTR_*), attributes one object
 * adds itself (OBJ_ATTR_*), the paint and legacy-default attribute-attributes, renamed and new
 * messages, and the old call forms (mess1, ob_name, OB_MSG, object_method_direct).
 */
#include "ext.h"
#include "ext_obex.h"

typedef struct _kinds {
    t_object ob;
    t_atom_long depth;
    double ratio;
    t_atom_long taps[4];
    long ntaps;
    void *out;
} t_kinds;

C74_STATIC_ASSERT(sizeof(t_atom_long) == 8, "t_atom_long holds 64 bits");

static t_class *kinds_class = NULL;

static void *kinds_new(t_symbol *s, long argc, t_atom *argv) {
    t_kinds *x = (t_kinds *)object_alloc(kinds_class);
    double weights[3] = {0.25, 0.5, 0.25};
    (void)s;
    if (!x)
        return NULL;
    x->out = outlet_new(x, NULL);
    OBJ_ATTR_DOUBLE_ARRAY((t_object *)x, "weights", 0, 3, weights);
    OBJ_ATTR_SYM((t_object *)x, "mode", 0, gensym("soft"));
    attr_args_process(x, (short)argc, argv);
    return x;
}

static void kinds_depth_twice(t_kinds *x, long n) {
    outlet_int(x->out, 2 * n);
}

static double kinds_scaled(t_kinds *x, double v) {
    return v * x->ratio;
}

static void kinds_bang(t_kinds *x) {
    double weights[3] = {0, 0, 0};
    long n = object_attr_getdouble_array(x, gensym("weights"), 3, weights);
    object_post((t_object *)x,
                "%s: depth %ld, ratio %.2f, %ld taps, mode %s, %ld weights %.2f %.2f", ob_name(x),
                (long)x->depth, x->ratio, x->ntaps, object_attr_getsym(x, gensym("mode"))->s_name,
                n, weights[0], weights[1]);
    object_post((t_object *)x, "class-wide: %ld and %.1f",
                (long)object_attr_getlong(x, gensym("version")),
                object_attr_getfloat(x, gensym("tempo")));
}

/* The old forms of calling one's own methods. */
static void kinds_calls(t_kinds *x) {
    double scaled = object_method_direct(double, (t_object *, double), x, gensym("scaled"), 4.);
    object_post((t_object *)x, "scaled %.1f", scaled);
    mess1(x, gensym("twice"), 21);
    OB_MSG((t_object *)x, "twice 5");
}

/* Room for as many atoms as there are taps, on the stack. */
static void kinds_taps(t_kinds *x) {
    OBEX_UTIL_ATOM_SETUP_ARRAY_STATIC(x->ntaps);
    atom_setlong_array(ac2, av2, x->ntaps, x->taps);
    outlet_anything(x->out, gensym("taps"), (short)ac2, av2);
    OBEX_UTIL_ATOM_CLEANUP_ARRAY_STATIC(x->ntaps);
}

void ext_main(void *r) {
    t_class *c;
    t_atom_long versions[2] = {8, 1};
    (void)r;
    c = class_new("demo.attrkinds", (method)kinds_new, (method)NULL, (long)sizeof(t_kinds),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)kinds_bang, "bang", 0);
    class_addmethod(c, (method)kinds_calls, "calls", 0);
    class_addmethod(c, (method)kinds_taps, "taps", 0);
    class_addmethod(c, (method)kinds_depth_twice, "twice", A_LONG, 0);
    class_addmethod(c, (method)kinds_scaled, "scaled", A_CANT, 0);

    STRUCT_ATTR_ATOM_LONG(c, 0, t_kinds, depth);
    CLASS_ATTR_DEFAULT_SAVE_PAINT(c, "depth", 0, "2");
    STRUCT_ATTR_DOUBLE(c, 0, t_kinds, ratio);
    CLASS_ATTR_LEGACYDEFAULT(c, "ratio", "ratio", 0, "1.");
    STRUCT_ATTR_LONG_VARSIZE(c, 0, t_kinds, taps, ntaps, 4);
    CLASS_ATTR_ATOMARRAY(c, "taps", 0);

    STATIC_ATTR_LONG_ARRAY(c, "version", 0, 2, versions);
    STATIC_ATTR_DOUBLE(c, "tempo", 0, 120.);

    CLASS_METHOD_RENAMED(c, "oldcalls", "calls", 0);
    CLASS_METHOD_INTRODUCED(c, "taps", 0, "9.0.0");

    class_register(CLASS_BOX, c);
    kinds_class = c;
}
