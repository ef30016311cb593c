/*
 * demo.obex: the obex and attribute utilities as the manual's externals use them: "@name"
 * arguments (attr_args_process, attr_args_dictionary), atoms to and from C arrays and text
 * (atom_getlong_array, atom_setlong_array, atom_gettext, atom_setparse, atom_setformat,
 * atom_getformat), messages sent to itself (object_method_parse, object_method_long), filters
 * (attr_addfilterset_clip_scale, attr_addfilterset_proc), a class-wide attribute
 * (STATIC_ATTR_SYM), an int32 field (CLASS_ATTR_INT32) and an obsolete message.
 */
#include "ext.h"
#include "ext_obex.h"

typedef struct _obexdemo {
    t_object ob;
    t_atom_long weights[8];
    long nweights;
    double level;
    t_atom_long rounded;
    t_int32 small;
    void *out;
    void *dumpout;
} t_obexdemo;

static t_class *obexdemo_class = NULL;

static void *obexdemo_new(t_symbol *s, long argc, t_atom *argv) {
    t_obexdemo *x = (t_obexdemo *)object_alloc(obexdemo_class);
    (void)s;
    if (!x)
        return NULL;
    x->dumpout = outlet_new(x, NULL);
    object_obex_store(x, gensym("dumpout"), (t_object *)x->dumpout);
    x->out = outlet_new(x, NULL);
    attr_args_process(x, (short)argc, argv);
    return x;
}

/* Rounds each value set to the nearest ten. */
static t_max_err obexdemo_round_tens(void *parent, void *attr, long ac, t_atom *av) {
    long i;
    (void)parent;
    (void)attr;
    for (i = 0; i < ac; i++)
        atom_setlong(av + i, ((atom_getlong(av + i) + 5) / 10) * 10);
    return MAX_ERR_NONE;
}

static void obexdemo_bang(t_obexdemo *x) {
    char *text = NULL;
    long size = 0;
    t_atom weights[8];
    atom_setlong_array(x->nweights, weights, x->nweights, x->weights);
    atom_gettext(x->nweights, weights, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT);
    object_post((t_object *)x, "weights [%s], level %.2f, rounded %ld, small %d, family %s",
                text ? text : "", x->level, (long)x->rounded, (int)x->small,
                object_attr_getsym(x, gensym("family"))->s_name);
    if (text)
        sysmem_freeptr(text);
}

/* The sum of the numbers given, read into a C array first. */
static void obexdemo_sum(t_obexdemo *x, t_symbol *s, long argc, t_atom *argv) {
    t_atom_long values[16];
    t_atom_long total = 0;
    long i, n = argc < 16 ? argc : 16;
    (void)s;
    atom_getlong_array(argc, argv, n, values);
    for (i = 0; i < n; i++)
        total += values[i];
    outlet_int(x->out, total);
}

/* The arguments as text, quoted where a word needs it. */
static void obexdemo_text(t_obexdemo *x, t_symbol *s, long argc, t_atom *argv) {
    char *text = NULL;
    long size = 0;
    (void)s;
    if (atom_gettext(argc, argv, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT) == MAX_ERR_NONE) {
        object_post((t_object *)x, "text: %s (%ld bytes)", text, size);
        sysmem_freeptr(text);
    }
}

/* Text to atoms and back into C variables: a long, a float and a symbol. */
static void obexdemo_scan(t_obexdemo *x, t_symbol *s) {
    long ac = 0;
    t_atom *av = NULL;
    long n = 0;
    float f = 0;
    t_symbol *word = NULL;
    if (atom_setparse(&ac, &av, s->s_name) != MAX_ERR_NONE)
        return;
    if (atom_getformat(ac, av, "lfs", &n, &f, &word) == MAX_ERR_NONE)
        object_post((t_object *)x, "scan: %ld atoms, long %ld, float %.2f, symbol %s", ac, n, f,
                    word->s_name);
    else
        object_post((t_object *)x, "scan: %ld atoms, not a long, a float and a symbol", ac);
    sysmem_freeptr(av);
}

/* A list made by a format: a symbol, then the weights as an array. */
static void obexdemo_pack(t_obexdemo *x) {
    long ac = 0;
    t_atom *av = NULL;
    if (atom_setformat(&ac, &av, "sL", gensym("weights"), x->nweights, x->weights) ==
        MAX_ERR_NONE) {
        outlet_anything(x->out, atom_getsym(av), (short)(ac - 1), av + 1);
        sysmem_freeptr(av);
    }
}

/* Messages to itself, from text and from a C number. */
static void obexdemo_relay(t_obexdemo *x) {
    t_atom rv;
    object_method_parse((t_object *)x, gensym("sum"), "10 20 12", &rv);
    object_method_long((t_object *)x, gensym("rounded"), 64, &rv);
    object_attr_setparse((t_object *)x, gensym("weights"), "7 7 7");
}

/* The "@name value" groups as a dictionary's entries. */
static void obexdemo_dict(t_obexdemo *x, t_symbol *s, long argc, t_atom *argv) {
    t_dictionary *d = dictionary_new();
    long keycount = 0;
    t_symbol **keys = NULL;
    long i;
    (void)s;
    attr_args_dictionary(d, (short)argc, argv);
    dictionary_getkeys(d, &keycount, &keys);
    for (i = 0; i < keycount; i++) {
        long ac = 0;
        t_atom *av = NULL;
        char *text = NULL;
        long size = 0;
        dictionary_getatoms(d, keys[i], &ac, &av);
        atom_gettext(ac, av, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT);
        object_post((t_object *)x, "dict %s: %s", keys[i]->s_name, text ? text : "");
        if (text)
            sysmem_freeptr(text);
    }
    if (keys)
        dictionary_freekeys(d, keycount, keys);
    object_free(d);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.obex", (method)obexdemo_new, (method)NULL, (long)sizeof(t_obexdemo),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)obexdemo_bang, "bang", 0);
    class_addmethod(c, (method)obexdemo_sum, "sum", A_GIMME, 0);
    class_addmethod(c, (method)obexdemo_text, "text", A_GIMME, 0);
    class_addmethod(c, (method)obexdemo_scan, "scan", A_SYM, 0);
    class_addmethod(c, (method)obexdemo_pack, "pack", 0);
    class_addmethod(c, (method)obexdemo_relay, "relay", 0);
    class_addmethod(c, (method)obexdemo_dict, "dict", A_GIMME, 0);

    CLASS_ATTR_LONG_VARSIZE(c, "weights", 0, t_obexdemo, weights, nweights, 8);

    /* Set as a percentage, kept as a fraction from 0 to 1. */
    CLASS_ATTR_DOUBLE(c, "level", 0, t_obexdemo, level);
    attr_addfilterset_clip_scale(class_attr_get(c, gensym("level")), 0.01, 0., 1., 1, 1);

    CLASS_ATTR_LONG(c, "rounded", 0, t_obexdemo, rounded);
    attr_addfilterset_proc(class_attr_get(c, gensym("rounded")), (method)obexdemo_round_tens);

    CLASS_ATTR_INT32(c, "small", 0, t_obexdemo, small);
    CLASS_ATTR_DEFAULT(c, "small", 0, "-3");

    STATIC_ATTR_SYM(c, "family", 0, gensym("demo"));

    CLASS_METHOD_OBSOLETE(c, "legacy", 0);

    class_register(CLASS_BOX, c);
    obexdemo_class = c;
}
