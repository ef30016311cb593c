/*
 * demo.data: hashtabs, linklists, and registration with notification.
 *
 * "tables" fills a hashtab and a linklist and posts what they hold; "register NAME" registers
 * the object under NAME in the name space "demo"; "attach NAME" makes it a client of the object
 * registered there; "tell WORD" notifies its clients; "level N" sets an attribute, which tells
 * them "attr_modified". Clients post what they hear in their notify method. "dict ..." reads its
 * arguments as dictionary syntax, checks them against a schema and walks into them.
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_hashtab.h"
#include "ext_linklist.h"
#include "ext_dictobj.h"

/* Exercises containers, the registration and notification calls, and dictionary parsing from one
   box class. The tables and dict handlers build their structures, post results and free them
   within one call. The register, attach and tell handlers link separate boxes instead: a box
   registers under a name, others attach to that name, and a notification from the first arrives in
   data_notify of the others. An attach finds nothing unless the name was registered before it. */
typedef struct _data {
    t_object ob;
    t_atom_long level;
    /* Set only after a successful registration; the destructor relies on it to decide whether to
       unregister. */
    t_symbol *registered_as;
} t_data;

static t_class *data_class = NULL;

static void *data_new(t_symbol *s, long argc, t_atom *argv) {
    t_data *x = (t_data *)object_alloc(data_class);
    (void)s;
    if (!x)
        return NULL;
    attr_args_process(x, (short)argc, argv);
    return x;
}

static void data_free(t_data *x) {
    if (x->registered_as)
        object_unregister(x);
}

/* Items and limit are integers carried in the pointer itself, so they are cast back and never
   dereferenced. */
static long data_is_big(void *item, void *limit) {
    return (long)(t_ptr_int)item > (long)(t_ptr_int)limit;
}

/* Non-zero means a goes before b, which gives an ascending sort. */
static long data_before(void *a, void *b) {
    return (t_ptr_int)a < (t_ptr_int)b;
}

/* Prints the value as an integer, so entries holding symbols or objects must be gone before the
   table is walked with it. */
static void data_post_entry(t_hashtab_entry *e, void *x) {
    object_post((t_object *)x, "  %s: %ld", e->key->s_name, (long)(t_ptr_int)e->value);
}

static void data_tables(t_data *x) {
    t_hashtab *table = hashtab_new(0);
    t_linklist *list = linklist_new();
    t_atom_long value = 0;
    t_symbol *sym = NULL;
    t_object *missing = NULL;
    t_atom three[3];
    t_atomarray *held;
    void *found = NULL;
    long i;

    atom_setlong(three, 1);
    atom_setlong(three + 1, 2);
    atom_setlong(three + 2, 3);
    held = (t_atomarray *)object_new(CLASS_NOBOX, gensym("atomarray"), 3, three);
    object_post((t_object *)x, "object_new made an atomarray of %ld",
                (long)atomarray_getsize(held));
    hashtab_storelong(table, gensym("one"), 1);
    hashtab_storelong(table, gensym("two"), 2);
    hashtab_storesym(table, gensym("name"), gensym("demo"));
    hashtab_store(table, gensym("array"), (t_object *)held); /* freed with the table */
    hashtab_lookuplong(table, gensym("two"), &value);
    hashtab_lookupsym(table, gensym("name"), &sym);
    object_post((t_object *)x, "hashtab: %ld entries, two is %ld, name is %s, absent answers %ld",
                (long)hashtab_getsize(table), (long)value, sym->s_name,
                (long)hashtab_lookup(table, gensym("absent"), &missing));
    /* Takes the entry out without freeing its value, which is right for a symbol since symbols are
       shared and not owned by the table. */
    hashtab_chuckkey(table, gensym("name"));
    /* Unlike the call above, this frees the value too, so held must not be used from here on. Only
       the numbers "one" and "two" are left for data_post_entry. */
    hashtab_delete(table, gensym("array"));
    hashtab_funall(table, (method)data_post_entry, x);
    object_free(table);

    /* Marks the items as plain data. Without it, freeing the list would treat numbers such as 10
       as object pointers and try to free them. */
    linklist_flags(list, OBJ_FLAG_DATA);
    for (i = 1; i <= 5; ++i)
        linklist_append(list, (void *)(t_ptr_int)(i * 10));
    /* 10 to 50 becomes 50, 40, 30, 20, 10. Only 40 and 50 exceed 35, so the search below depends
       on the order the rotation leaves. */
    linklist_reverse(list);
    linklist_rotate(list, 1);
    linklist_findfirst(list, &found, data_is_big, (void *)(t_ptr_int)35);
    object_post((t_object *)x, "linklist: %ld items, first %ld, the first above 35 is %ld",
                (long)linklist_getsize(list), (long)(t_ptr_int)linklist_getindex(list, 0),
                (long)(t_ptr_int)found);
    /* Back to 10, 20, 30, 40, 50; dropping index 0 leaves 20 to 50. */
    linklist_sort(list, data_before);
    linklist_deleteindex(list, 0);
    object_post((t_object *)x, "linklist: sorted and the first dropped, %ld to %ld",
                (long)(t_ptr_int)linklist_getindex(list, 0),
                (long)(t_ptr_int)linklist_getindex(list, linklist_getsize(list) - 1));
    object_free(list);
}

static void data_register(t_data *x, t_symbol *name) {
    if (object_register(gensym("demo"), name, x))
        x->registered_as = name;
}

static void data_attach(t_data *x, t_symbol *name) {
    if (!object_attach(gensym("demo"), name, x))
        object_post((t_object *)x, "nothing registered as %s", name->s_name);
}

static void data_tell(t_data *x, t_symbol *word) {
    object_notify(x, word, NULL);
}

/* Runs in the attached box, not in the one that sent the message. For "attr_modified", data is the
   attribute object, which is asked for its own name; for other words data is not used, and tell
   passes NULL there. */
static t_max_err data_notify(t_data *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    if (msg == gensym("attr_modified"))
        object_post((t_object *)x, "%s changed its %s", s->s_name,
                    ((t_symbol *)object_method(data, gensym("getname")))->s_name);
    else
        object_post((t_object *)x, "%s says %s (sender is %s)", s ? s->s_name : "?", msg->s_name,
                    object_classname(sender)->s_name);
    return MAX_ERR_NONE;
}

static void data_post_dict(t_data *x, const char *what, t_dictionary *d) {
    long n = 0;
    t_symbol **keys = NULL;
    long i;
    /* Must start as an empty string because the loop appends to it. The appends are bounded, so a
       long key list is cut at 255 characters. */
    char line[256] = "";
    dictionary_getkeys(d, &n, &keys);
    for (i = 0; i < n; ++i) {
        strncat_zero(line, " ", sizeof(line));
        strncat_zero(line, keys[i]->s_name, sizeof(line));
    }
    object_post((t_object *)x, "%s: %ld keys:%s", what, n, line);
    /* The array from dictionary_getkeys belongs to the caller; keys stays NULL when none was
       handed out. */
    if (keys)
        dictionary_freekeys(d, n, keys);
}

static void data_dict(t_data *x, t_symbol *s, long argc, t_atom *argv) {
    t_dictionary *d = NULL;
    t_dictionary *schema = NULL;
    /* Made before the parse, so the early return has to free it as well. */
    t_dictionary *copy = dictionary_new();
    t_dictionary *target = NULL;
    t_symbol *key = NULL;
    t_int32 index = 0;
    t_atom where;
    char why[256];
    (void)s;
    if (dictobj_dictionaryfromatoms(&d, argc, argv) != MAX_ERR_NONE) {
        object_error((t_object *)x, "not dictionary syntax");
        object_free(copy);
        return;
    }
    data_post_dict(x, "read", d);
    dictobj_dictionaryfromstring(&schema, "name : * size : 3", 0, why);
    object_post((t_object *)x, "valid against name : * size : 3: %ld", dictobj_validate(schema, d));
    atom_setsym(&where, gensym("inner::deep::leaf[1]"));
    /* "::" steps into nested dictionaries and "[1]" picks an array item, so key becomes "leaf" and
       index 1. target then points at a dictionary inside d, which is why it is not freed
       separately. */
    if (dictobj_key_parse((t_object *)x, d, &where, 1, &target, &key, &index) == MAX_ERR_NONE)
        object_post((t_object *)x, "inner::deep::leaf[1] is key %s, item %ld", key->s_name,
                    (long)index);
    dictionary_clone_to_existing(d, copy);
    data_post_dict(x, "copied", copy);
    /* Deliberately broken syntax: the parse should fail and leave its reason in why. */
    if (dictobj_dictionaryfromstring(&target, "{ no key", 0, why) != MAX_ERR_NONE)
        object_post((t_object *)x, "refused: %s", why);
    object_free(schema);
    object_free(copy);
    object_free(d);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.data", (method)data_new, (method)data_free, (long)sizeof(t_data),
                  (method)NULL, A_GIMME, 0);
    class_addmethod(c, (method)data_tables, "tables", 0);
    class_addmethod(c, (method)data_register, "register", A_SYM, 0);
    class_addmethod(c, (method)data_attach, "attach", A_SYM, 0);
    class_addmethod(c, (method)data_tell, "tell", A_SYM, 0);
    /* A_CANT keeps the method from being sent as a message in a patcher; it takes raw pointers
       that only C callers can supply. */
    class_addmethod(c, (method)data_notify, "notify", A_CANT, 0);
    class_addmethod(c, (method)data_dict, "dict", A_GIMME, 0);
    CLASS_ATTR_LONG(c, "level", 0, t_data, level);
    class_register(CLASS_BOX, c);
    data_class = c;
}
