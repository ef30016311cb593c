/*
 * demo.scripter: an object that scripts its patcher from C, as the manual's scripting chapter
 * shows: boxes made with newobject_sprintf and newobject_fromboxtext, joined with the
 * patcher's "connect" message, moved with jbox_set_patching_rect, and deleted with object_free
 * on the box (or jpatcher_deleteobj).
 *
 * "make" makes a toggle, a metro 400 and a print box named "shown", joins toggle -> metro ->
 * print and posts the patcher's count and dirty flag; "move" moves the metro's box; "unmake"
 * deletes them again.
 */
#include "ext.h"
#include "ext_obex.h"
#include "jpatcher_api.h"

typedef struct _scripter {
    t_object ob;
    t_object *toggle; /* the boxes it made, or NULL */
    t_object *metro;
    t_object *printer;
} t_scripter;

static t_class *scripter_class = NULL;

static t_object *scripter_patcher(t_scripter *x) {
    t_object *patcher = NULL;
    object_obex_lookup(x, gensym("#P"), &patcher);
    return patcher;
}

static void *scripter_new(t_symbol *s, long argc, t_atom *argv) {
    t_scripter *x = (t_scripter *)object_alloc(scripter_class);
    (void)s;
    (void)argc;
    (void)argv;
    if (x)
        x->toggle = x->metro = x->printer = NULL;
    return x;
}

static void scripter_connect(t_object *patcher, t_object *from, long outlet, t_object *to,
                             long inlet) {
    t_atom msg[4], rv;
    atom_setobj(msg, from);
    atom_setlong(msg + 1, outlet);
    atom_setobj(msg + 2, to);
    atom_setlong(msg + 3, inlet);
    object_method_typed(patcher, gensym("connect"), 4, msg, &rv);
}

static void scripter_make(t_scripter *x) {
    t_object *patcher = scripter_patcher(x);
    if (x->toggle)
        return;
    x->toggle =
        newobject_sprintf(patcher, "@maxclass toggle @patching_position %.2f %.2f", 20., 20.);
    x->metro = newobject_sprintf(
        patcher, "@maxclass newobj @text \"metro 400\" @patching_position %.2f %.2f", 20., 60.);
    x->printer = newobject_fromboxtext(patcher, "print shown");
    if (!x->toggle || !x->metro || !x->printer) {
        object_error((t_object *)x, "could not make the boxes");
        return;
    }
    jbox_set_varname(x->printer, gensym("shown"));
    scripter_connect(patcher, x->toggle, 0, x->metro, 0);
    scripter_connect(patcher, x->metro, 0, x->printer, 0);
    object_post((t_object *)x, "made %s, %s, %s; %ld boxes, dirty %d",
                jbox_get_maxclass(x->toggle)->s_name,
                object_classname(jbox_get_object(x->metro))->s_name,
                object_classname(jbox_get_object(x->printer))->s_name, jpatcher_get_count(patcher),
                jpatcher_get_dirty(patcher));
}

static void scripter_move(t_scripter *x, double left, double top) {
    t_rect r;
    if (!x->metro)
        return;
    jbox_get_patching_rect(x->metro, &r);
    r.x = left;
    r.y = top;
    jbox_set_patching_rect(x->metro, &r);
    jbox_get_patching_rect(x->metro, &r);
    object_post((t_object *)x, "metro at %g %g, %g wide", r.x, r.y, r.width);
}

static void scripter_unmake(t_scripter *x) {
    t_object *patcher = scripter_patcher(x);
    if (!x->toggle)
        return;
    object_free(x->toggle); /* freeing a box deletes it, cords and all */
    jpatcher_deleteobj(patcher, (t_jbox *)x->metro);
    object_free(x->printer);
    x->toggle = x->metro = x->printer = NULL;
    object_post((t_object *)x, "%ld boxes left", jpatcher_get_count(patcher));
}

void ext_main(void *r) {
    t_class *c = class_new("demo.scripter", (method)scripter_new, (method)NULL, sizeof(t_scripter),
                           NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)scripter_make, "make", 0);
    class_addmethod(c, (method)scripter_move, "move", A_FLOAT, A_FLOAT, 0);
    class_addmethod(c, (method)scripter_unmake, "unmake", 0);
    class_register(CLASS_BOX, c);
    scripter_class = c;
}
