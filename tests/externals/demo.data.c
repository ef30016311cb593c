/*
 * demo.data: hashtabs, linklists, and registration with notification.
 *
 * "tables" fills a hashtab and a linklist and posts what they hold; "register NAME" registers
 * the object under NAME in the name space "demo"; "attach NAME" makes it a client of the object
 * registered there; "tell WORD" notifies its clients; "level N" sets an attribute, which tells
 * them "attr_modified". Clients post what they hear in their notify method. "dict ..." reads its
 * arguments as dictionary syntax, checks them against a schema and walks into them.
 * "nodes" walks and moves a linklist by its nodes and reads a hashtab's entry; "entries ..."
 * reads its arguments as dictionary syntax, posts every entry (dictionary_funall), a nested
 * value by its path, the dictionary written back as syntax, and sends each entry's value out
 * of the outlet (dictobj_outlet_atoms).
 */
#include "ext.h"
#include "ext_obex.h"
#include "ext_hashtab.h"
#include "ext_linklist.h"
#include "ext_dictobj.h"

/* Exercises the container and notification interfaces by building small structures, changing them
   step by step and posting each result. Most messages are self-contained: what they allocate is
   local and released before they return, so objects share nothing through them. Registration is
   the exception, as the registered name is kept in the object and read again when it is freed. A
   notice sent by one object comes back into this same code through the notify method of every
   attached object, so sender and listener can both be instances of this class. Static helpers
   serve as callbacks for the searches, sorts and walks. */
typedef struct _data {
    t_object ob;
    t_atom_long level;
    /* Set once registration succeeds; a non-NULL value is what makes data_free unregister. */
    t_symbol *registered_as;
    void *out;
} t_data;

static t_class *data_class = NULL;

static void *data_new(t_symbol *s, long argc, t_atom *argv) {
    t_data *x = (t_data *)object_alloc(data_class);
    (void)s;
    if (!x)
        return NULL;
    x->out = outlet_new(x, NULL);
    /* Attribute arguments such as "@level 3" are applied here, after the outlet exists. */
    attr_args_process(x, (short)argc, argv);
    return x;
}

static void data_free(t_data *x) {
    if (x->registered_as)
        object_unregister(x);
}

/* Search test for linklist_findfirst. The items are numbers stored in the pointers themselves, so
   they are cast back and never dereferenced. The comparison is strict: with a limit of 35, 30 and
   35 fail and 40 passes. */
static long data_is_big(void *item, void *limit) {
    return (long)(t_ptr_int)item > (long)(t_ptr_int)limit;
}

/* Sort test giving a yes or no, not a three-way result: 10 against 20 answers 1, while 20 against
   10 and 20 against 20 both answer 0. */
static long data_before(void *a, void *b) {
    return (t_ptr_int)a < (t_ptr_int)b;
}

/* Prints the value as a number whatever was stored, so it suits only entries made with
   hashtab_storelong. That is why data_tables takes out the symbol and the array before walking the
   table. */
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
    /* The last figure is the error code returned by the failed lookup, not a stored value. The
       table holds four entries at this point. */
    object_post((t_object *)x, "hashtab: %ld entries, two is %ld, name is %s, absent answers %ld",
                (long)hashtab_getsize(table), (long)value, sym->s_name,
                (long)hashtab_lookup(table, gensym("absent"), &missing));
    /* Chucking removes the entry without freeing its value, as a symbol must never be freed. The
       delete below also frees the atomarray, so held is not to be used after it. Only "one" and
       "two" are left for the walk. */
    hashtab_chuckkey(table, gensym("name"));
    hashtab_delete(table, gensym("array"));
    hashtab_funall(table, (method)data_post_entry, x);
    object_free(table);

    /* The items are plain integers posing as pointers. This flag keeps the list from treating them
       as objects to free when an item is deleted or the list itself is freed. */
    linklist_flags(list, OBJ_FLAG_DATA);
    for (i = 1; i <= 5; ++i)
        linklist_append(list, (void *)(t_ptr_int)(i * 10));
    linklist_reverse(list);
    linklist_rotate(list, 1);
    linklist_findfirst(list, &found, data_is_big, (void *)(t_ptr_int)35);
    object_post((t_object *)x, "linklist: %ld items, first %ld, the first above 35 is %ld",
                (long)linklist_getsize(list), (long)(t_ptr_int)linklist_getindex(list, 0),
                (long)(t_ptr_int)found);
    /* The values 10 to 50 are back in ascending order after this, whatever the reversal and
       rotation did, so dropping index 0 removes 10 and the post reads 20 to 50. */
    linklist_sort(list, data_before);
    linklist_deleteindex(list, 0);
    object_post((t_object *)x, "linklist: sorted and the first dropped, %ld to %ld",
                (long)(t_ptr_int)linklist_getindex(list, 0),
                (long)(t_ptr_int)linklist_getindex(list, linklist_getsize(list) - 1));
    object_free(list);
}

static void data_register(t_data *x, t_symbol *name) {
    /* The name is recorded only when registration gives an object back, so a refused name never
       leads to an unregister. */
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

/* Setting level arrives here as attr_modified with the attribute object in data, which is asked
   for its name. Other notices, including the words sent by data_tell, take the second branch,
   which uses no data and allows for a missing name. */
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
    char line[256] = "";
    dictionary_getkeys(d, &n, &keys);
    for (i = 0; i < n; ++i) {
        /* strncat_zero stops at the size of line, so a long key list is cut short while the posted
           count stays complete. */
        strncat_zero(line, " ", sizeof(line));
        strncat_zero(line, keys[i]->s_name, sizeof(line));
    }
    object_post((t_object *)x, "%s: %ld keys:%s", what, n, line);
    if (keys)
        dictionary_freekeys(d, n, keys);
}

static void data_dict(t_data *x, t_symbol *s, long argc, t_atom *argv) {
    t_dictionary *d = NULL;
    t_dictionary *schema = NULL;
    /* Made before the arguments are parsed, which is why the early return has to free it. */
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
    /* The 0 says the text is dictionary syntax and not yet JSON. */
    dictobj_dictionaryfromstring(&schema, "name : * size : 3", 0, why);
    object_post((t_object *)x, "valid against name : * size : 3: %ld", dictobj_validate(schema, d));
    /* The path splits into the dictionary reached through inner and deep, the key leaf and the
       zero-based index 1, meaning the second item. */
    atom_setsym(&where, gensym("inner::deep::leaf[1]"));
    if (dictobj_key_parse((t_object *)x, d, &where, 1, &target, &key, &index) == MAX_ERR_NONE)
        object_post((t_object *)x, "inner::deep::leaf[1] is key %s, item %ld", key->s_name,
                    (long)index);
    dictionary_clone_to_existing(d, copy);
    data_post_dict(x, "copied", copy);
    /* Malformed on purpose, to show the error text written into why. Until here target pointed
       inside d, which owns that dictionary, so it can be reused without freeing it. */
    if (dictobj_dictionaryfromstring(&target, "{ no key", 0, why) != MAX_ERR_NONE)
        object_post((t_object *)x, "refused: %s", why);
    object_free(schema);
    object_free(copy);
    object_free(d);
}

static void data_post_nodes(t_data *x, t_linklist *list) {
    char line[128] = "";
    char item[16];
    t_llelem *p;
    /* Follows the next pointers directly, so the list must not change during the walk. An empty
       list gives NULL at once and posts no items. */
    for (p = linklist_index2ptr(list, 0); p; p = p->next) {
        snprintf_zero(item, sizeof(item), " %ld", (long)(t_ptr_int)p->thing);
        strncat_zero(line, item, sizeof(line));
    }
    object_post((t_object *)x, "nodes:%s", line);
}

static void data_nodes(t_data *x) {
    t_linklist *list = linklist_new();
    t_hashtab *table = hashtab_new(0);
    t_hashtab_entry *entry = NULL;
    t_llelem *made = linklistelem_new();
    long i;
    linklist_flags(list, OBJ_FLAG_DATA);
    for (i = 1; i <= 4; ++i)
        linklist_append(list, (void *)(t_ptr_int)i);
    /* From 1 2 3 4, putting 9 after 2 gives 1 2 9 3 4, and moving 4 before 1 then gives 4 1 2 9 3. */
    linklist_insertafterobjptr(list, (void *)(t_ptr_int)9, (void *)(t_ptr_int)2);
    linklist_movebeforeobjptr(list, (void *)(t_ptr_int)4, (void *)(t_ptr_int)1);
    made->thing = (t_object *)(t_ptr_int)7;
    /* The hand-made node becomes part of the list here, so it is not freed separately. */
    linklist_insertnodeptr(list, made, linklist_index2ptr(list, 2));
    data_post_nodes(x, list);
    /* Takes out the head node, which holds 4. */
    linklist_chuckptr(list, linklist_index2ptr(list, 0));
    /* The insertion of 8 happens while the arguments are evaluated, so this post also changes the
       list. The new node lands at index 3, pushing 9 to index 4. */
    object_post((t_object *)x, "8 went in before 9 at %ld, a node of no list is at %ld",
                linklist_ptr2index(list, linklist_insertbeforeobjptr(list, (void *)(t_ptr_int)8,
                                                                     (void *)(t_ptr_int)9)),
                linklist_ptr2index(list, NULL));
    data_post_nodes(x, list);
    object_free(list);

    hashtab_storelong(table, gensym("n"), 3);
    if (hashtab_lookupentry(table, gensym("n"), &entry) == MAX_ERR_NONE)
        object_post((t_object *)x, "entry %s: %ld", entry->key->s_name,
                    (long)(t_ptr_int)entry->value);
    object_free(table);
}

/* Callback for dictionary_funall. Both pointers start as NULL with zero sizes so that the calls
   allocate the atoms and the text themselves; this function then owns both and frees them. */
static void data_post_entry_value(t_dictionary_entry *e, void *x) {
    long ac = 0;
    t_atom *av = NULL;
    char *text = NULL;
    long size = 0;
    dictionary_entry_getvalues(e, &ac, &av);
    atom_gettext(ac, av, &size, &text, 0);
    object_post((t_object *)x, "  %s = %s", dictionary_entry_getkey(e)->s_name, text ? text : "");
    if (text)
        sysmem_freeptr(text);
    if (av)
        sysmem_freeptr(av);
}

static void data_entries(t_data *x, t_symbol *s, long argc, t_atom *argv) {
    t_dictionary *d = NULL;
    long ac = 0, n = 0, i;
    t_atom *av = NULL;
    t_symbol **keys = NULL;
    char *text = NULL;
    long size = 0;
    char why[64];
    (void)s;
    /* Nothing has been allocated yet on this path, so a failure can simply return. */
    if (dictobj_dictionaryfromatoms_extended(&d, NULL, argc, argv) != MAX_ERR_NONE) {
        object_error((t_object *)x, "not dictionary syntax");
        return;
    }
    dictionary_funall(d, (method)data_post_entry_value, x);
    if (dictionary_get_ex(d, gensym("inner::deep::leaf"), &ac, &av, why) == MAX_ERR_NONE)
        object_post((t_object *)x, "inner::deep::leaf is %ld", (long)atom_getlong(av));
    else
        object_post((t_object *)x, "%s", why);
    av = NULL;
    dictobj_dictionarytoatoms(d, &ac, &av);
    atom_gettext(ac, av, &size, &text, 0);
    object_post((t_object *)x, "as syntax: %s", text ? text : "");
    if (text)
        sysmem_freeptr(text);
    sysmem_freeptr(av);
    dictionary_getkeys(d, &n, &keys);
    for (i = 0; i < n; ++i) {
        /* Cleared on each round because the previous array was freed below. Without this, a copy
           that failed would leave the old pointer in av and it would be freed twice. */
        av = NULL;
        /* Each value is sent from a private copy, and an empty one sends nothing. */
        if (dictionary_copyatoms(d, keys[i], &ac, &av) == MAX_ERR_NONE && ac && av)
            dictobj_outlet_atoms(x->out, ac, av);
        if (av)
            sysmem_freeptr(av);
    }
    /* The key array is released through the dictionary, so this must come before d is freed. */
    if (keys)
        dictionary_freekeys(d, n, keys);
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
    /* A_CANT keeps notify from being sent as a typed message; it is called by the notification
       system with C arguments that atoms could not supply. */
    class_addmethod(c, (method)data_notify, "notify", A_CANT, 0);
    class_addmethod(c, (method)data_dict, "dict", A_GIMME, 0);
    class_addmethod(c, (method)data_nodes, "nodes", 0);
    class_addmethod(c, (method)data_entries, "entries", A_GIMME, 0);
    /* No accessors are given, so the default setter stores the value and the listeners hear of it
       without any code here. */
    CLASS_ATTR_LONG(c, "level", 0, t_data, level);
    class_register(CLASS_BOX, c);
    data_class = c;
}
