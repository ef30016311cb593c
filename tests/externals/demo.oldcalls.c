/*
 * demo.oldcalls: an external of the old-style interface that keeps the older calls too: setup
 * and the add* calls make its class; "eval TEXT" turns the text into a binbuf (binbuf_text) and
 * sends its messages to the object itself (binbuf_eval, with the object's value as $1); "text"
 * writes its atoms back as text (binbuf_totext); "listen" subscribes to the console's errors
 * and "oops" posts one; "emit" sends its atoms out as a message box would (outlet_atoms);
 * "store" writes preset lines as a preset object would ask; ext_main installs a quit task.
 */
/* The platform marks this interface deprecated: an external that keeps it says so. */
#define C74_NO_DEPRECATION
#include "ext.h"
#include "ext_obex.h"

typedef struct _oldcalls {
    t_object ob;
    t_atom_long value;
    void *out;
} t_oldcalls;

static t_messlist *oldcalls_class;

static void *oldcalls_new(long start) {
    t_oldcalls *x = (t_oldcalls *)newobject(oldcalls_class);
    x->value = start;
    x->out = outlet_new(x, NULL);
    return x;
}

static void oldcalls_int(t_oldcalls *x, long n) {
    x->value = n;
    post("int %ld", n);
}

static void oldcalls_bang(t_oldcalls *x) {
    t_atom a;
    atom_setlong(&a, x->value);
    outlet_atoms(x->out, 1, &a);
}

static void oldcalls_set(t_oldcalls *x, t_symbol *s, short argc, t_atom *argv) {
    short i;
    (void)x;
    (void)s;
    for (i = 0; i < argc; ++i)
        post("set %d: %s", i, atom_string(argv + i));
}

/* The message's atoms are text again (atom_string), read as a binbuf and sent to this object:
 * its "int" and "set" methods do the rest. */
static void oldcalls_eval(t_oldcalls *x, t_symbol *s, short argc, t_atom *argv) {
    char text[512] = "";
    char *p = text;
    short i;
    t_binbuf *b = (t_binbuf *)binbuf_new();
    t_atom arg;
    (void)s;
    for (i = 0; i < argc; ++i) {
        if (i)
            strncat(text, " ", sizeof(text) - strlen(text) - 1);
        strncat(text, atom_getsym(argv + i)->s_name, sizeof(text) - strlen(text) - 1);
    }
    if (binbuf_text(b, &p, (long)strlen(text)) == 0) {
        atom_setlong(&arg, x->value);
        binbuf_eval(b, 1, &arg, x);
    }
    freeobject((t_object *)b);
}

static void oldcalls_text(t_oldcalls *x, t_symbol *s, short argc, t_atom *argv) {
    t_binbuf *b = (t_binbuf *)binbuf_new();
    char **h = sysmem_newhandle(0);
    t_ptr_size size = 0;
    (void)x;
    (void)s;
    binbuf_insert(b, NULL, argc, argv);
    binbuf_vinsert(b, "sl", gensym("two words"), 3L);
    if (binbuf_totext(b, h, &size) == 0)
        post("text (%ld): %s", (long)size, *h);
    sysmem_freehandle(h);
    freeobject((t_object *)b);
}

static void oldcalls_error(t_oldcalls *x, t_symbol *s, short argc, t_atom *argv) {
    char text[256] = "";
    short i;
    (void)x;
    (void)s;
    for (i = 0; i < argc; ++i) {
        strncat(text, " ", sizeof(text) - strlen(text) - 1);
        strncat(text, atom_string(argv + i), sizeof(text) - strlen(text) - 1);
    }
    post("heard an error:%s", text);
}

static void oldcalls_listen(t_oldcalls *x) {
    error_subscribe((t_object *)x);
}

static void oldcalls_oops(t_oldcalls *x) {
    object_error_obtrusive((t_object *)x, "the value %ld went wrong", (long)x->value);
}

static void oldcalls_emit(t_oldcalls *x, t_symbol *s, short argc, t_atom *argv) {
    (void)s;
    outlet_atoms(x->out, argc, argv);
}

/* What a preset object gets from this object: one line for the value. */
static void oldcalls_preset(t_oldcalls *x) {
    preset_int((t_object *)x, x->value);
}

static void oldcalls_store(t_oldcalls *x) {
    preset_int((t_object *)x, x->value); /* no preset object is asking: said, not stored */
}

static void oldcalls_version(t_oldcalls *x) {
    (void)x;
    post("the platform's version: %x, outlets %ld", maxversion() & 0xfff,
         outlet_count((t_object *)x));
}

static void oldcalls_quit(void *arg) {
    post("quit task: %s", (char *)arg);
}

void ext_main(void *r) {
    (void)r;
    setup(&oldcalls_class, (method)oldcalls_new, (method)NULL, (short)sizeof(t_oldcalls), 0L,
          A_DEFLONG, 0);
    addint((method)oldcalls_int);
    addbang((method)oldcalls_bang);
    addmess((method)oldcalls_set, "set", A_GIMME, 0);
    addmess((method)oldcalls_eval, "eval", A_GIMME, 0);
    addmess((method)oldcalls_text, "text", A_GIMME, 0);
    addmess((method)oldcalls_error, "error", A_GIMME, 0);
    addmess((method)oldcalls_listen, "listen", 0);
    addmess((method)oldcalls_oops, "oops", 0);
    addmess((method)oldcalls_emit, "emit", A_GIMME, 0);
    addmess((method)oldcalls_preset, "preset", 0);
    addmess((method)oldcalls_store, "store", 0);
    addmess((method)oldcalls_version, "version", 0);
    quittask_install((method)oldcalls_quit, "demo.oldcalls unloads");
}
