/*
 * demo.macros: the interface's macros and fields an external leans on: sticky categories and
 * method attributes, an alias, an attribute's version and an obsolete one, a setter flag the
 * platform reserves, CALL_METHOD, STR_TO_FOURCC, C74_ASSERT and the fields of t_atomarray.
 */
#include "ext.h"
#include "ext_obex.h"

/* Registers a box class whose setup exercises the macros, then lets a "report" message read back
   what they did. The class setup tags methods and attributes as it adds them, and the report looks
   up the class's own method table to see which tags stuck. Each instance holds plain integers that
   attributes write, plus one outlet. */
typedef struct _macros {
    t_object ob;
    t_atom_long size;
    t_atom_long width;
    t_atom_long other;
    t_atom_long deferred;
    void *dumpout;
} t_macros;

static t_class *macros_class = NULL;

static void *macros_new(t_symbol *s, long argc, t_atom *argv) {
    t_macros *x = (t_macros *)object_alloc(macros_class);
    (void)s;
    if (!x)
        return NULL;
    x->dumpout = outlet_new(x, NULL);
    /* Stored under this name so that object_obex_dumpout, bound to "dumpout" below, can find the
       outlet. */
    object_obex_store(x, gensym("dumpout"), (t_object *)x->dumpout);
    /* Applies typed-in attributes, so "@size 5" sets size to 5 at creation. */
    attr_args_process(x, (short)argc, argv);
    return x;
}

static void macros_secret(t_macros *x) {
    object_post((t_object *)x, "secret");
}

/* Arguments and result are pointer-wide integers, so the sum survives the cast to void * and back:
   40 and 2 post 42. */
static void *macros_sum(t_macros *x, t_ptr_int a, t_ptr_int b) {
    (void)x;
    return (void *)(a + b);
}

static void macros_report(t_macros *x) {
    t_uint32 code;
    t_atom atoms[2];
    t_atomarray *array;
    t_hashtab *methods = (t_hashtab *)class_extra_lookup(macros_class, gensym("methods"));
    t_object *m = NULL;
    method sum = (method)macros_sum; /* as a method is kept, then called */
    C74_ASSERT(x != NULL);
    object_post((t_object *)x, "CALL_METHOD: %ld", (long)(t_ptr_int)CALL_METHOD(sum, x, 40, 2));
    /* Copies raw characters, so the integer's value depends on byte order until the macro puts T
       in the top byte. */
    memcpy(&code, "TEXT", 4);
    STR_TO_FOURCC(code);
    object_post((t_object *)x, "STR_TO_FOURCC: %d", code == FOUR_CHAR_CODE(0x54455854));
    atom_setlong(atoms, 5);
    atom_setsym(atoms + 1, gensym("five"));
    array = atomarray_new(2, atoms);
    /* Appending the first atom again makes ac 3, while index 1 still holds "five". */
    atomarray_appendatom(array, atoms);
    object_post((t_object *)x, "atomarray fields: %ld atoms, %s, flags %ld", array->ac,
                atom_getsym(array->av + 1)->s_name, array->flags);
    object_free(array);
    /* "secret" was added while the sticky attribute was set, "report" before it, so the two
       lookups show the difference. */
    if (methods && hashtab_lookup(methods, gensym("secret"), &m) == MAX_ERR_NONE)
        object_post((t_object *)x, "secret: undocumented %ld",
                    (long)object_attr_getlong(m, gensym("undocumented")));
    if (methods && hashtab_lookup(methods, gensym("report"), &m) == MAX_ERR_NONE)
        object_post((t_object *)x, "report: undocumented %ld",
                    (long)object_attr_getlong(m, gensym("undocumented")));
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.macros", (method)macros_new, (method)NULL, (long)sizeof(t_macros),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)macros_report, "report", 0);
    CLASS_STICKY_METHOD(c, "undocumented", 0, "1");
    class_addmethod(c, (method)macros_secret, "secret", 0);
    CLASS_STICKY_METHOD_CLEAR(c, "undocumented");

    CLASS_STICKY_CATEGORY(c, 0, "Shape");
    CLASS_ATTR_LONG(c, "size", 0, t_macros, size);
    CLASS_ATTR_LONG(c, "width", 0, t_macros, width);
    /* Ends the category here, so "other" stays outside "Shape". */
    CLASS_STICKY_CATEGORY_CLEAR(c);
    CLASS_ATTR_LONG(c, "other", 0, t_macros, other);

    CLASS_ATTR_ALIAS(c, "size", "dimension");
    CLASS_ATTR_INTRODUCED(c, "width", 0, "8.1.0");
    CLASS_ATTR_OBSOLETE(c, "oldsize", 0);
    /* Reserved by the platform: the setter is called at once all the same. */
    CLASS_ATTR_LONG(c, "deferred", ATTR_SET_DEFER | ATTR_GET_DEFER_LOW, t_macros, deferred);

    class_addmethod(c, (method)object_obex_dumpout, "dumpout", A_CANT, 0);
    class_register(CLASS_BOX, c);
    /* Instance creation and the report both read this pointer. */
    macros_class = c;
}
