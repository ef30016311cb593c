/*
 * demo.loader: an object that opens patcher files as the manual's file chapter shows
 * (fileload, stringload, intload with arguments for #1...#9, onecopy_fileload, jpatcher_load_frombuffer),
 * closes the last one with freeobject, counts the open patchers with patcher_eachdo, holds
 * loadbangs with loadbang_suspend and loadbang_resume, and tells the kinds of boxes of the
 * patcher it opened (ispatcher, isnewex, object_subpatcher).
 *
 * "load NAME" opens a file (named from the working folder); "search NAME" one found in the
 * search path; "args NAME ATOM..." opens it with
 * arguments; "again NAME" asks for one copy; "text" opens a patcher from JSON text; "close"
 * frees the last opened; "count" posts how many patchers stand on their own; "hold"/"release"
 * suspend and resume loadbang; "kinds" walks the last opened patcher's boxes.
 */
#include "ext.h"
#include "ext_obex.h"
#include "jpatcher_api.h"

typedef struct _loader {
    t_object ob;
    t_object *last; /* the patcher opened last, or NULL */
} t_loader;

static t_class *loader_class = NULL;

static void *loader_new(void) {
    t_loader *x = (t_loader *)object_alloc(loader_class);
    if (x)
        x->last = NULL;
    return x;
}

static void loader_opened(t_loader *x, void *p) {
    if (!p) {
        object_post((t_object *)x, "not opened");
        return;
    }
    x->last = (t_object *)p;
    object_post((t_object *)x, "opened %s: a patcher %s, %ld boxes",
                jpatcher_get_name(x->last)->s_name, ispatcher(x->last) ? "yes" : "no",
                jpatcher_get_count(x->last));
}

/* Path 0: the name is the file's own, from the working folder. */
static short loader_find(t_loader *x, t_symbol *name, char *file) {
    (void)x;
    strncpy_zero(file, name->s_name, MAX_PATH_CHARS);
    return 0;
}

static void loader_load(t_loader *x, t_symbol *name) {
    char file[MAX_PATH_CHARS];
    const short path = loader_find(x, name, file);
    if (path >= 0)
        loader_opened(x, fileload(file, path));
}

/* Only the search path is looked in: a name found nowhere opens nothing. */
static void loader_search(t_loader *x, t_symbol *name) {
    loader_opened(x, stringload(name->s_name));
}

static void loader_args(t_loader *x, t_symbol *s, long argc, t_atom *argv) {
    char file[MAX_PATH_CHARS];
    short path;
    (void)s;
    if (argc < 1 || atom_gettype(argv) != A_SYM)
        return;
    path = loader_find(x, atom_getsym(argv), file);
    if (path >= 0)
        loader_opened(x, intload(file, path, NULL, (short)(argc - 1), argv + 1, 0));
}

static void loader_text(t_loader *x) {
    static const char json[] =
        "{\"patcher\": {\"boxes\": [{\"box\": {\"id\": \"obj-1\", \"maxclass\": \"newobj\", "
        "\"text\": \"loadbang\", \"numinlets\": 1, \"numoutlets\": 1}}], \"lines\": []}}";
    loader_opened(
        x, jpatcher_load_frombuffer("fromtext.maxpat", 0, json, (long)sizeof json - 1, 0, NULL));
}

static void loader_close(t_loader *x) {
    if (x->last)
        freeobject(x->last);
    x->last = NULL;
}

static long loader_countone(t_object *patcher, void *arg) {
    (void)patcher;
    ++*(long *)arg;
    return 0;
}

static long loader_patchers(void) {
    long n = 0;
    patcher_eachdo((t_intmethod)loader_countone, &n);
    return n;
}

static void loader_count(t_loader *x) {
    object_post((t_object *)x, "%ld patchers", loader_patchers());
}

static void loader_again(t_loader *x, t_symbol *name) {
    char file[MAX_PATH_CHARS];
    const short path = loader_find(x, name, file);
    const long before = loader_patchers();
    void *p = onecopy_fileload(file, path);
    object_post((t_object *)x, "one copy: %s",
                loader_patchers() == before ? "the one open" : "a new one");
    loader_opened(x, p);
}

static void loader_hold(t_loader *x) {
    (void)x;
    loadbang_suspend();
}

static void loader_release(t_loader *x) {
    (void)x;
    loadbang_resume();
}

static void loader_kinds(t_loader *x) {
    t_object *box;
    if (!x->last)
        return;
    for (box = jpatcher_get_firstobject(x->last); box; box = jbox_get_nextobject(box)) {
        t_object *o = jbox_get_object(box);
        long index = 0, subpatchers = 0;
        while (object_subpatcher(o, &index, x))
            ++subpatchers;
        object_post((t_object *)x, "%s: object box %s, %ld subpatchers",
                    jbox_get_maxclass(box)->s_name, isnewex(box) ? "yes" : "no", subpatchers);
    }
}

void ext_main(void *r) {
    t_class *c = class_new("demo.loader", (method)loader_new, NULL, sizeof(t_loader), NULL, 0);
    (void)r;
    class_addmethod(c, (method)loader_load, "load", A_SYM, 0);
    class_addmethod(c, (method)loader_search, "search", A_SYM, 0);
    class_addmethod(c, (method)loader_args, "args", A_GIMME, 0);
    class_addmethod(c, (method)loader_again, "again", A_SYM, 0);
    class_addmethod(c, (method)loader_text, "text", 0);
    class_addmethod(c, (method)loader_close, "close", 0);
    class_addmethod(c, (method)loader_count, "count", 0);
    class_addmethod(c, (method)loader_hold, "hold", 0);
    class_addmethod(c, (method)loader_release, "release", 0);
    class_addmethod(c, (method)loader_kinds, "kinds", 0);
    class_register(CLASS_BOX, c);
    loader_class = c;
}
