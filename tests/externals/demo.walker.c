/*
 * demo.walker: an object that learns its patcher, as the manual's scripting chapter shows:
 * "#P" and "#B" through the obex, the patcher's name, file and parents, its boxes and their
 * attributes walked with jpatcher_get_firstobject and jbox_get_nextobject, its cords with
 * jpatcher_get_firstline, and notifications from the patcher it listens to.
 *
 * "walk" posts each box (its object's class, maxclass, scripting name, patching rectangle) and
 * each cord; "up" posts the patcher's name, file name and the names of the patchers above it;
 * "me" posts its own box; "listen" attaches to the patcher, whose notifications it then posts.
 */
#include "ext.h"
#include "ext_obex.h"
#include "jpatcher_api.h"

typedef struct _walker {
    t_object ob;
    t_object *listening; /* the patcher it is attached to, or NULL */
} t_walker;

static t_class *walker_class = NULL;

static t_object *walker_patcher(t_walker *x) {
    t_object *patcher = NULL;
    object_obex_lookup(x, gensym("#P"), &patcher);
    return patcher;
}

static const char *name_or_dash(t_symbol *s) {
    return s && *s->s_name ? s->s_name : "-";
}

static void *walker_new(t_symbol *s, long argc, t_atom *argv) {
    t_walker *x = (t_walker *)object_alloc(walker_class);
    (void)s;
    (void)argc;
    (void)argv;
    if (x) {
        t_object *patcher = walker_patcher(x);
        x->listening = NULL;
        /* The patcher is known while the object is being made. */
        object_post((t_object *)x, "made in a patcher: %s", patcher ? "yes" : "no");
    }
    return x;
}

static void walker_free(t_walker *x) {
    if (x->listening)
        object_detach_byptr((t_object *)x, x->listening);
}

static void walker_postbox(t_walker *x, t_object *box) {
    t_object *obj = jbox_get_object(box);
    t_rect r;
    jbox_get_patching_rect(box, &r);
    object_post((t_object *)x, "box %s: %s (%s) at %g %g %g %g",
                name_or_dash(jbox_get_varname(box)),
                obj ? object_classname(obj)->s_name : "no object", jbox_get_maxclass(box)->s_name,
                r.x, r.y, r.width, r.height);
}

static void walker_walk(t_walker *x) {
    t_object *patcher = walker_patcher(x);
    t_object *box, *line;
    object_post((t_object *)x, "%ld boxes", jpatcher_get_count(patcher));
    for (box = jpatcher_get_firstobject(patcher); box; box = jbox_get_nextobject(box))
        walker_postbox(x, box);
    for (line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line))
        object_post((t_object *)x, "cord %s %ld -> %s %ld",
                    name_or_dash(jbox_get_varname(jpatchline_get_box1(line))),
                    jpatchline_get_outletnum(line),
                    name_or_dash(jbox_get_varname(jpatchline_get_box2(line))),
                    jpatchline_get_inletnum(line));
}

static void walker_up(t_walker *x) {
    t_object *patcher = walker_patcher(x);
    t_object *parent = patcher;
    object_post((t_object *)x, "patcher %s, file %s",
                name_or_dash(object_attr_getsym(patcher, gensym("name"))),
                name_or_dash(jpatcher_get_filename(patcher)));
    do {
        parent = jpatcher_get_parentpatcher(parent);
        if (parent)
            object_post((t_object *)x, "inside %s", name_or_dash(jpatcher_get_name(parent)));
    } while (parent != NULL);
    object_post((t_object *)x, "top is %s",
                jpatcher_get_toppatcher(patcher) == patcher ? "this patcher" : "another");
}

static void walker_me(t_walker *x) {
    t_object *box = NULL;
    object_obex_lookup(x, gensym("#B"), &box);
    if (box) {
        walker_postbox(x, box);
        object_post((t_object *)x, "my box holds me: %s",
                    jbox_get_object(box) == (t_object *)x ? "yes" : "no");
    }
}

static void walker_listen(t_walker *x) {
    t_object *patcher = walker_patcher(x);
    if (!x->listening && patcher &&
        object_attach_byptr_register(x, patcher, CLASS_NOBOX) == MAX_ERR_NONE)
        x->listening = patcher;
}

static t_max_err walker_notify(t_walker *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    (void)s;
    if (sender != x->listening)
        return MAX_ERR_NONE;
    if (msg == gensym("newobject") || msg == gensym("free")) {
        t_object *what = (t_object *)data;
        if (!what)
            return MAX_ERR_NONE;
        if (object_classname(what) == gensym("jpatchline"))
            object_post((t_object *)x, "%s: a cord from outlet %ld", msg->s_name,
                        jpatchline_get_outletnum(what));
        else
            object_post((t_object *)x, "%s: a box of %s", msg->s_name,
                        object_classname(jbox_get_object(what))->s_name);
    } else {
        object_post((t_object *)x, "heard %s", msg->s_name);
    }
    return MAX_ERR_NONE;
}

void ext_main(void *r) {
    t_class *c = class_new("demo.walker", (method)walker_new, (method)walker_free, sizeof(t_walker),
                           NULL, A_GIMME, 0);
    (void)r;
    class_addmethod(c, (method)walker_walk, "walk", 0);
    class_addmethod(c, (method)walker_up, "up", 0);
    class_addmethod(c, (method)walker_me, "me", 0);
    class_addmethod(c, (method)walker_listen, "listen", 0);
    class_addmethod(c, (method)walker_notify, "notify", A_CANT, 0);
    class_register(CLASS_BOX, c);
    walker_class = c;
}
