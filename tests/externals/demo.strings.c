/*
 * demo.strings: string objects, symbol objects in a linklist and global names, as the manual's
 * data structure chapters show them.
 *
 * "append word" and "chop n" grow and shorten the object's string and post it; "remember word"
 * keeps the word as a symbol object in a list and "find word" posts where it is; "bind name"
 * binds the object to a global name and "look name" posts whether an object of this class is
 * bound to it.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_linklist.h"
#include "ext_obstring.h"
#include "ext_symobject.h"
#include "ext_globalsymbol.h"

typedef struct _strings_demo {
    t_object ob;
    t_string *text;
    t_linklist *words;
    t_symbol *bound;
} t_strings_demo;

static t_class *strings_demo_class = NULL;

static void *strings_demo_new(t_symbol *s, long argc, t_atom *argv) {
    t_strings_demo *x = (t_strings_demo *)object_alloc(strings_demo_class);
    (void)s;
    (void)argc;
    (void)argv;
    if (x) {
        x->text = string_new("");
        x->words = linklist_new();
        x->bound = NULL;
    }
    return x;
}

static void strings_demo_free(t_strings_demo *x) {
    if (x->bound)
        globalsymbol_unbind((t_object *)x, x->bound->s_name, 0);
    object_free(x->words); /* frees the symbol objects it holds */
    object_free(x->text);
}

static void strings_demo_append(t_strings_demo *x, t_symbol *word) {
    string_append(x->text, word->s_name);
    object_post((t_object *)x, "text: %s", string_getptr(x->text));
}

static void strings_demo_chop(t_strings_demo *x, long n) {
    string_chop(x->text, n);
    object_post((t_object *)x, "text: %s", string_getptr(x->text));
}

static void strings_demo_remember(t_strings_demo *x, t_symbol *word) {
    linklist_append(x->words, symobject_new(word));
    object_post((t_object *)x, "words: %ld", (long)linklist_getsize(x->words));
}

static void strings_demo_find(t_strings_demo *x, t_symbol *word) {
    t_symobject *item = NULL;
    long index = (long)linklist_findfirst(x->words, (void **)&item, symobject_linklist_match, word);
    if (index < 0)
        object_post((t_object *)x, "find %s: not found", word->s_name);
    else
        object_post((t_object *)x, "find %s: at %ld", item->sym->s_name, index);
}

static void strings_demo_bind(t_strings_demo *x, t_symbol *name) {
    if (globalsymbol_bind((t_object *)x, name->s_name, 0) == MAX_ERR_NONE) {
        x->bound = name;
        object_post((t_object *)x, "bound to %s", name->s_name);
    }
}

static void strings_demo_look(t_strings_demo *x, t_symbol *name) {
    void *found = globalsymbol_reference((t_object *)x, name->s_name, "demo.strings");
    object_post((t_object *)x, "look %s: %s", name->s_name,
                found == NULL ? "nothing" : (found == x ? "myself" : "another demo.strings"));
    globalsymbol_dereference((t_object *)x, name->s_name, "demo.strings");
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.strings", (method)strings_demo_new, (method)strings_demo_free,
                  sizeof(t_strings_demo), NULL, A_GIMME, 0);
    class_addmethod(c, (method)strings_demo_append, "append", A_SYM, 0);
    class_addmethod(c, (method)strings_demo_chop, "chop", A_LONG, 0);
    class_addmethod(c, (method)strings_demo_remember, "remember", A_SYM, 0);
    class_addmethod(c, (method)strings_demo_find, "find", A_SYM, 0);
    class_addmethod(c, (method)strings_demo_bind, "bind", A_SYM, 0);
    class_addmethod(c, (method)strings_demo_look, "look", A_SYM, 0);
    class_register(CLASS_BOX, c);
    strings_demo_class = c;
}
