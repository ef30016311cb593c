/*
 * demo.attrs: attributes declared with the CLASS_ATTR_* macros, set from the box's "@name"
 * arguments and from messages, read with get, the one-word get<name>, and the inspector's
 * attribute-attributes.
 */
#include "ext.h"
#include "ext_obex.h"

/* Binds struct fields to named attributes, so values arrive through the attribute system and no
   handler parses them. ext_main declares the attributes with their filters, defaults and inspector
   hints, the constructor feeds the box's arguments through them, and bang posts the resulting
   fields. The constructor and describe both read attrs_class, so ext_main has to run before
   either. */
typedef struct _attrs {
    t_object ob;
    t_atom_long level;
    double gain;
    t_symbol *label;
    t_atom_long shape;
    long count;
    t_atom_long steps[4];
    t_atom_long guarded;
    void *dumpout;
} t_attrs;

static t_class *attrs_class = NULL;

static void *attrs_new(t_symbol *s, long argc, t_atom *argv) {
    t_attrs *x = (t_attrs *)object_alloc(attrs_class);
    (void)s;
    if (!x)
        return NULL;
    x->dumpout = outlet_new(x, NULL);
    /* Stored under this name, the outlet is where the standard attribute calls send their answers
       to get messages. */
    object_obex_store(x, gensym("dumpout"), (t_object *)x->dumpout);
    attr_args_process(x, (short)argc, argv);
    return x;
}

/* A setter of its own: doubles what it is given (after the clip filter). */
static t_max_err attrs_guarded_set(t_attrs *x, void *attr, long ac, t_atom *av) {
    (void)attr;
    /* An empty message keeps the old value. The limit of 100 applies to the input, not the result:
       150 is clipped to 100 and stored as 200. */
    if (ac && av)
        x->guarded = atom_getlong(av) * 2;
    return MAX_ERR_NONE;
}

static void attrs_bang(t_attrs *x) {
    object_post((t_object *)x, "level %ld, gain %.2f, label %s, shape %ld, %ld steps, guarded %ld",
                (long)x->level, x->gain, x->label ? x->label->s_name : "(none)", (long)x->shape,
                x->count, (long)x->guarded);
}

/* What the class says about its bang method, read back from the method's object. */
static void attrs_describe(t_attrs *x) {
    t_hashtab *methods = (t_hashtab *)class_extra_lookup(attrs_class, gensym("methods"));
    t_object *m = NULL;
    /* m is only set when the lookup succeeds, so it is not touched otherwise. */
    if (methods && hashtab_lookup(methods, gensym("bang"), &m) == MAX_ERR_NONE)
        object_post((t_object *)x, "bang: %s",
                    object_attr_getsym(m, gensym("description"))->s_name);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.attrs", (method)attrs_new, (method)NULL, (long)sizeof(t_attrs),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)attrs_bang, "bang", 0);
    class_addmethod(c, (method)attrs_describe, "describe", 0);
    CLASS_METHOD_ATTR_PARSE(c, "bang", "description", gensym("symbol"), 0, "\"posts every value\"");

    CLASS_ATTR_LONG(c, "level", 0, t_attrs, level);
    CLASS_ATTR_FILTER_CLIP(c, "level", 0, 10);
    CLASS_ATTR_DEFAULT_SAVE(c, "level", 0, "5");
    CLASS_ATTR_CATEGORY(c, "level", 0, "Behaviour");
    CLASS_ATTR_ORDER(c, "level", 0, "1");

    CLASS_ATTR_DOUBLE(c, "gain", 0, t_attrs, gain);
    CLASS_ATTR_FILTER_MIN(c, "gain", 0.);
    CLASS_ATTR_STYLE_LABEL(c, "gain", 0, "text", "Gain in dB");

    CLASS_ATTR_SYM(c, "label", 0, t_attrs, label);
    /* The inner quotes keep both words in one symbol when the default text is parsed. */
    CLASS_ATTR_DEFAULT(c, "label", 0, "\"two words\"");

    CLASS_ATTR_LONG(c, "shape", 0, t_attrs, shape);
    /* The field holds the index, counted from 0, so "star" is stored as 2. */
    CLASS_ATTR_ENUMINDEX3(c, "shape", 0, "round", "square", "star");

    /* The 4 must match the size of steps; count receives how many are in use. */
    CLASS_ATTR_LONG_VARSIZE(c, "steps", 0, t_attrs, steps, count, 4);

    CLASS_ATTR_LONG(c, "guarded", 0, t_attrs, guarded);
    /* NULL keeps the standard getter, which reads back the doubled value. */
    CLASS_ATTR_ACCESSORS(c, "guarded", NULL, attrs_guarded_set);
    CLASS_ATTR_FILTER_MAX(c, "guarded", 100);
    CLASS_ATTR_INVISIBLE(c, "guarded", 0);

    class_register(CLASS_BOX, c);
    attrs_class = c;
}
