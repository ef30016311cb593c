/*
 * demo.oldstyle: a class made with the old-style interface, as many externals still are:
 * setup names it after the file, addbang, addint, addfloat, addinx, addftx and addmess give it
 * its methods, newobject makes its objects, alias a second name. An accumulator: int and float
 * add to the sum, bang sends it; the right inlets (intin 1, floatin 2) set a step added by
 * "step"; "parse" turns its text into atoms; "probe" asks another object through typedmess,
 * zgetfn and egetfn; "print" shows atoms as text.
 */
/* The platform marks this interface deprecated: an external that keeps it says so. */
#define C74_NO_DEPRECATION
#include "ext.h"
#include "ext_obex.h"

typedef struct _oldstyle {
    t_object ob;
    double sum;
    t_atom_long istep;
    double fstep;
    void *out;
} t_oldstyle;

static t_messlist *oldstyle_class;

static void *oldstyle_new(t_symbol *s, short argc, t_atom *argv) {
    t_oldstyle *x = (t_oldstyle *)newobject(oldstyle_class);
    t_atom_long start = 0;
    (void)s;
    atom_arg_getlong(&start, 0, argc, argv);
    x->sum = (double)start;
    floatin(x, 2);
    intin(x, 1);
    x->out = floatout(x);
    return x;
}

static void oldstyle_bang(t_oldstyle *x) {
    outlet_float(x->out, x->sum);
}
static void oldstyle_int(t_oldstyle *x, long n) {
    x->sum += (double)n;
}
static void oldstyle_float(t_oldstyle *x, double f) {
    x->sum += f;
}
static void oldstyle_in1(t_oldstyle *x, long n) {
    x->istep = n;
}
static void oldstyle_ft2(t_oldstyle *x, double f) {
    x->fstep = f;
}
static void oldstyle_step(t_oldstyle *x) {
    x->sum += (double)x->istep + x->fstep;
    oldstyle_bang(x);
}

/* The text of the message's symbols, parsed into atoms and read back as numbers. */
static void oldstyle_parse(t_oldstyle *x, t_symbol *s, short argc, t_atom *argv) {
    long ac = 0;
    t_atom *av = NULL;
    t_atom_long values[4] = {0, 0, 0, 0};
    (void)s;
    if (argc < 1 || argv[0].a_type != A_SYM)
        return;
    if (atom_setparse(&ac, &av, atom_getsym(argv)->s_name) == MAX_ERR_NONE) {
        atom_getlong_array(ac, av, 4, values);
        post("parsed %ld atoms: %ld %ld %ld %ld", ac, (long)values[0], (long)values[1],
             (long)values[2], (long)values[3]);
        sysmem_freeptr(av);
    }
    (void)x;
}

static void oldstyle_print(t_oldstyle *x, t_symbol *s, short argc, t_atom *argv) {
    char *text = NULL;
    long size = 0;
    (void)x;
    (void)s;
    if (atom_gettext(argc, argv, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT) == MAX_ERR_NONE) {
        poststring(text);
        sysmem_freeptr(text);
    }
    if (argc > 0)
        postatom(argv);
}

/* Another object of this class, made privately and driven by the old calls. */
static void oldstyle_probe(t_oldstyle *x) {
    t_atom a;
    t_oldstyle *other;
    method m;
    char cold = 9;
    atom_setlong(&a, 5);
    other = (t_oldstyle *)newinstance(gensym("demo.oldstyle"), 1, &a);
    if (!other) {
        post("no instance");
        return;
    }
    atom_setlong(&a, 2);
    typedmess((t_object *)other, gensym("int"), 1, &a);
    m = zgetfn((t_object *)other, gensym("float"));
    if (m)
        ((void (*)(t_oldstyle *, double))m)(other, 0.5);
    post("zgetfn of a missing method: %d", zgetfn((t_object *)other, gensym("nothing")) == NULL);
    m = egetfn((t_object *)other, gensym("nothing"));
    m(other);
    post("the other's sum: %.2f", other->sum);
    typedmess((t_object *)other, gensym("nothing"), 0, NULL);
    stdinletinfo((t_object *)x, NULL, 0, &cold);
    post("left inlet cold: %d", cold);
    stdinletinfo((t_object *)x, NULL, 2, &cold);
    post("inlet 2 cold: %d", cold);
    freeobject(other);
}

void ext_main(void *r) {
    (void)r;
    setup(&oldstyle_class, (method)oldstyle_new, (method)NULL, (short)sizeof(t_oldstyle), 0L,
          A_GIMME, 0);
    addbang((method)oldstyle_bang);
    addint((method)oldstyle_int);
    addfloat((method)oldstyle_float);
    addinx((method)oldstyle_in1, 1);
    addftx((method)oldstyle_ft2, 2);
    addmess((method)oldstyle_step, "step", 0);
    addmess((method)oldstyle_parse, "parse", A_GIMME, 0);
    addmess((method)oldstyle_print, "print", A_GIMME, 0);
    addmess((method)oldstyle_probe, "probe", 0);
    addmess((method)stdinletinfo, "inletinfo", A_CANT, 0);
    finder_addclass("Math", "demo.oldstyle");
    alias("demo.accum");
}
