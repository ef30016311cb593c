/*
 * demo.uitoggle: a UI object as the manual's UI chapter builds one. A toggle that paints its
 * frame and background into a layer (painted once, reused until a colour changes), follows the
 * mouse (an inner highlight while the mouse is over it, a pressed look while a press is held
 * inside) and changes its state when a press is released inside. Its right outlet reports each
 * event it receives, so a script shows their order and arguments. Its border colour may follow
 * a named colour of the colour scheme (a dynamic colour). A label is typed into its text field
 * (JBOX_TEXTFIELD) and reported when the editing ends; a press with the right button pops up a
 * menu that turns it on or off and picks how its check mark is drawn: a square, or an SVG tick
 * in the toggle's colour (an SVG image remapped to that colour).
 */
#include "ext.h"
#include "ext_dynamiccolor.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"

typedef struct _uitoggle {
    t_jbox box;
    void *out;
    void *events;
    long state;
    char over;
    char pressed_inside;
    t_jrgba frame;
    t_jrgba background;
    t_jrgba hilite;
    long paints;     /* how often the layer was painted anew */
    char menu_press; /* the press popped up the menu: its release changes nothing */
    t_jsvg *tick;    /* the check mark as an SVG image, in the toggle's colour; or null */
} t_uitoggle;

/* A tick, black: remapped to the toggle's colour when chosen. */
static const char *uitoggle_tick_svg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
    "<path d='M1 5 L4 8 L9 1 L9 4 L4 10 L1 7 Z' fill='#000000'/></svg>";

static t_class *uitoggle_class = NULL;
static t_symbol *ps_background_layer = NULL;

static void uitoggle_event(t_uitoggle *x, const char *name, t_pt pt, long modifiers) {
    t_atom av[3];
    atom_setfloat(av, pt.x);
    atom_setfloat(av + 1, pt.y);
    atom_setlong(av + 2, modifiers);
    outlet_anything(x->events, gensym(name), 3, av);
}

static void uitoggle_paint(t_uitoggle *x, t_object *view) {
    t_rect rect;
    t_jgraphics *g = (t_jgraphics *)patcherview_get_jgraphics(view);
    t_jgraphics *layer;
    jbox_get_rect_for_view((t_object *)x, view, &rect);

    layer = jbox_start_layer((t_object *)x, view, ps_background_layer, rect.width, rect.height);
    if (layer) {
        x->paints++;
        jgraphics_set_source_jrgba(layer, &x->background);
        jgraphics_rectangle(layer, 0., 0., rect.width, rect.height);
        jgraphics_fill(layer);
        jgraphics_set_source_jrgba(layer, &x->frame);
        jgraphics_set_line_width(layer, 2.);
        jgraphics_rectangle(layer, 1., 1., rect.width - 2., rect.height - 2.);
        jgraphics_stroke(layer);
        jbox_end_layer((t_object *)x, view, ps_background_layer);
    }
    jbox_paint_layer((t_object *)x, view, ps_background_layer, 0., 0.);

    if (x->over && !x->pressed_inside) {
        jgraphics_set_source_jrgba(g, &x->hilite);
        jgraphics_rectangle(g, 3., 3., rect.width - 6., rect.height - 6.);
        jgraphics_stroke(g);
    }
    if (x->pressed_inside && !x->state) {
        jgraphics_set_source_jrgba(g, &x->hilite);
        jgraphics_rectangle(g, 2., 2., rect.width - 4., rect.height - 4.);
        jgraphics_fill(g);
    }
    if (x->state) {
        t_jrgba check = x->box.b_color;
        double inset = x->pressed_inside ? 3. : 5.;
        if (x->tick) {
            t_rect area = {inset, inset, rect.width - 2 * inset, rect.height - 2 * inset};
            jgraphics_draw_jsvg(g, x->tick, &area, JGRAPHICS_JSVG_USE_CONTENT_AREA, 1.);
        } else {
            jgraphics_set_source_jrgba(g, &check);
            jgraphics_rectangle(g, inset, inset, rect.width - 2 * inset, rect.height - 2 * inset);
            jgraphics_fill(g);
        }
    }
}

static int uitoggle_inside(t_uitoggle *x, t_object *view, t_pt pt) {
    t_rect rect;
    jbox_get_rect_for_view((t_object *)x, view, &rect);
    return pt.x >= 0 && pt.y >= 0 && pt.x < rect.width && pt.y < rect.height;
}

/* The check mark drawn as the SVG tick in the toggle's colour, or (tick 0) as a square. */
static void uitoggle_use_tick(t_uitoggle *x, int tick) {
    if (x->tick) {
        jsvg_destroy(x->tick);
        x->tick = NULL;
    }
    if (tick) {
        t_jsvg *black = jsvg_create_from_xmlstring(uitoggle_tick_svg);
        t_jsvg_remap *remap = black ? jsvg_remap_create(black) : NULL;
        if (remap) {
            jsvg_remap_addsinglecolor(remap, &x->box.b_color);
            jsvg_remap_perform(remap, &x->tick);
            jsvg_remap_destroy(remap);
        }
        if (black)
            jsvg_destroy(black);
    }
    jbox_redraw((t_jbox *)x);
}

/* The menu of a right-button press: on, off, and the check mark's look in a submenu. */
static void uitoggle_menu(t_uitoggle *x, t_object *view) {
    t_jpopupmenu *menu = jpopupmenu_create();
    t_jpopupmenu *look = jpopupmenu_create();
    t_atom a;
    int picked;
    jpopupmenu_additem(menu, 1, "on", NULL, x->state != 0, 0, NULL);
    jpopupmenu_additem(menu, 2, "off", NULL, x->state == 0, 0, NULL);
    jpopupmenu_addseparator(menu);
    jpopupmenu_additem(look, 3, "square", NULL, x->tick == NULL, 0, NULL);
    jpopupmenu_additem(look, 4, "tick", NULL, x->tick != NULL, 0, NULL);
    jpopupmenu_addsubmenu(menu, "check", look, 0);
    jpopupmenu_destroy(look);
    picked = jpopupmenu_popup_nearbox(menu, (t_object *)x, view, x->state ? 1 : 2);
    jpopupmenu_destroy(menu);
    atom_setlong(&a, picked);
    outlet_anything(x->events, gensym("menu"), 1, &a);
    if (picked == 1 || picked == 2) {
        x->state = picked == 1;
        outlet_int(x->out, x->state);
        jbox_redraw((t_jbox *)x);
    } else if (picked == 3 || picked == 4) {
        uitoggle_use_tick(x, picked == 4);
    }
}

static void uitoggle_mousedown(t_uitoggle *x, t_object *view, t_pt pt, long modifiers) {
    uitoggle_event(x, "mousedown", pt, modifiers);
    x->menu_press = (modifiers & (eRightButton | ePopupMenu)) != 0;
    if (x->menu_press) {
        uitoggle_menu(x, view);
        return;
    }
    x->pressed_inside = 1;
    jbox_redraw((t_jbox *)x);
}

static void uitoggle_mousedrag(t_uitoggle *x, t_object *view, t_pt pt, long modifiers) {
    uitoggle_event(x, "mousedrag", pt, modifiers);
    if (x->menu_press)
        return;
    x->pressed_inside = (char)uitoggle_inside(x, view, pt);
    jbox_redraw((t_jbox *)x);
}

static void uitoggle_mouseup(t_uitoggle *x, t_object *view, t_pt pt, long modifiers) {
    uitoggle_event(x, "mouseup", pt, modifiers);
    if (x->menu_press) {
        x->menu_press = 0;
        return;
    }
    if (uitoggle_inside(x, view, pt)) {
        x->state = !x->state;
        outlet_int(x->out, x->state);
    }
    x->pressed_inside = 0;
    jbox_redraw((t_jbox *)x);
}

static void uitoggle_mouseenter(t_uitoggle *x, t_object *view, t_pt pt, long modifiers) {
    (void)view;
    uitoggle_event(x, "mouseenter", pt, modifiers);
    x->over = 1;
    jbox_redraw((t_jbox *)x);
}

static void uitoggle_mousemove(t_uitoggle *x, t_object *view, t_pt pt, long modifiers) {
    (void)view;
    uitoggle_event(x, "mousemove", pt, modifiers);
}

static void uitoggle_mouseleave(t_uitoggle *x, t_object *view, t_pt pt, long modifiers) {
    (void)view;
    uitoggle_event(x, "mouseleave", pt, modifiers);
    x->over = 0;
    jbox_redraw((t_jbox *)x);
}

/* The wheel turns the toggle on (up) and off (down). */
static void uitoggle_mousewheel(t_uitoggle *x, t_object *view, t_pt pt, long modifiers,
                                double x_inc, double y_inc) {
    t_atom av[2];
    (void)view;
    (void)pt;
    (void)modifiers;
    atom_setfloat(av, x_inc);
    atom_setfloat(av + 1, y_inc);
    outlet_anything(x->events, gensym("mousewheel"), 2, av);
    if (y_inc != 0) {
        x->state = y_inc > 0;
        outlet_int(x->out, x->state);
        jbox_redraw((t_jbox *)x);
    }
}

static void uitoggle_int(t_uitoggle *x, long n) {
    x->state = n != 0;
    jbox_redraw((t_jbox *)x);
}

static void uitoggle_bang(t_uitoggle *x) {
    outlet_int(x->out, x->state);
}

/* What the border colour follows, and the colour of its own. */
static void uitoggle_border(t_uitoggle *x) {
    t_atom av[6];
    t_symbol *s = gensym("bordercolor");
    t_jrgba regular = object_attr_dynamiccolor_getregularrgba((t_object *)x, s);
    t_symbol *name = object_attr_dynamiccolor_getname((t_object *)x, s);
    atom_setsym(av, name && name->s_name[0] ? name : gensym("none"));
    atom_setlong(av + 1, object_attr_dynamiccolor_geton((t_object *)x, s));
    jrgba_to_atoms(&regular, av + 2);
    outlet_anything(x->events, gensym("border"), 6, av);
}

/* The label typed into the text field, when its editing ends. */
static void uitoggle_enter(t_uitoggle *x) {
    char *text = NULL;
    long size = 0;
    t_atom a;
    t_object *field = jbox_get_textfield((t_object *)x);
    object_method(field, gensym("gettextptr"), &text, &size);
    atom_setsym(&a, gensym(text && size > 0 ? text : ""));
    outlet_anything(x->events, gensym("label"), 1, &a);
}

/* The size the tick image gives itself. */
static void uitoggle_ticksize(t_uitoggle *x) {
    t_jsvg *svg = jsvg_create_from_xmlstring(uitoggle_tick_svg);
    double width = 0, height = 0;
    t_atom av[2];
    jsvg_get_size(svg, &width, &height);
    jsvg_destroy(svg);
    atom_setfloat(av, width);
    atom_setfloat(av + 1, height);
    outlet_anything(x->events, gensym("ticksize"), 2, av);
}

/* How often the background layer was painted: once, until a colour invalidates it. */
static void uitoggle_paints(t_uitoggle *x) {
    outlet_int(x->events, x->paints);
}

/* A colour of the background layer set: the cached layer no longer shows it. */
static t_max_err uitoggle_colour_set(t_uitoggle *x, t_object *attr, long argc, t_atom *argv) {
    t_symbol *name = (t_symbol *)object_method(attr, gensym("getname"));
    t_max_err err = MAX_ERR_NONE;
    if (object_attr_dynamiccolor_setsym_setup((t_object *)x, name, argc, argv)) {
        /* A name: the colour the scheme gives it. */
        object_attr_dynamiccolor_apply((t_object *)x, name);
    } else {
        err = jgraphics_attr_setrgba((t_object *)x, attr, argc, argv);
        if (object_attr_dynamiccolor_supported((t_object *)x, name) && argc >= 3)
            object_attr_dynamiccolor_setregular((t_object *)x, name, argc, argv);
    }
    jbox_invalidate_layer((t_object *)x, NULL, ps_background_layer);
    jbox_redraw((t_jbox *)x);
    return err;
}

static void *uitoggle_new(t_symbol *s, long argc, t_atom *argv) {
    t_uitoggle *x;
    t_dictionary *d;
    long flags = JBOX_DRAWFIRSTIN | JBOX_NODRAWBOX | JBOX_DRAWINLAST | JBOX_TRANSPARENT |
                 JBOX_GROWY | JBOX_DRAWBACKGROUND | JBOX_TEXTFIELD;
    (void)s;
    if (!(d = object_dictionaryarg(argc, argv)))
        return NULL;
    x = (t_uitoggle *)object_alloc(uitoggle_class);
    if (!x)
        return NULL;
    jbox_new((t_jbox *)x, flags, argc, argv);
    x->box.b_firstin = (t_object *)x;
    x->events = outlet_new(x, NULL);
    x->out = intout((t_object *)x);
    x->state = 0;
    x->over = x->pressed_inside = 0;
    x->paints = 0;
    x->menu_press = 0;
    x->tick = NULL;
    if (x->box.b_textfield) {
        /* A label under the check mark: small margins, a hint while it is empty. */
        t_jrgba grey = {0.3, 0.3, 0.3, 1.};
        textfield_set_textmargins(x->box.b_textfield, 1., 1., 1., 1.);
        textfield_set_textcolor(x->box.b_textfield, &grey);
    }
    attr_dictionary_process(x, d);
    jbox_ready((t_jbox *)x);
    return x;
}

static void uitoggle_free(t_uitoggle *x) {
    if (x->tick)
        jsvg_destroy(x->tick);
    jbox_free((t_jbox *)x);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.uitoggle", (method)uitoggle_new, (method)uitoggle_free, sizeof(t_uitoggle),
                  0L, A_GIMME, 0);
    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, JBOX_FIXWIDTH | JBOX_COLOR);

    class_addmethod(c, (method)uitoggle_paint, "paint", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_mousedown, "mousedown", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_mousedrag, "mousedrag", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_mouseup, "mouseup", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_mouseenter, "mouseenter", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_mouseleave, "mouseleave", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_mousemove, "mousemove", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_mousewheel, "mousewheel", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_int, "int", A_LONG, 0);
    class_addmethod(c, (method)uitoggle_bang, "bang", 0);
    class_addmethod(c, (method)uitoggle_paints, "paints", 0);
    class_addmethod(c, (method)uitoggle_border, "border", 0);
    class_addmethod(c, (method)uitoggle_enter, "enter", A_CANT, 0);
    class_addmethod(c, (method)uitoggle_ticksize, "ticksize", 0);

    CLASS_STICKY_ATTR(c, "category", 0, "Color");
    CLASS_ATTR_RGBA(c, "bgcolor", 0, t_uitoggle, background);
    CLASS_ATTR_ACCESSORS(c, "bgcolor", NULL, uitoggle_colour_set);
    CLASS_ATTR_DEFAULTNAME_SAVE_PAINT(c, "bgcolor", 0, "1. 1. 1. 1.");
    CLASS_ATTR_STYLE_LABEL(c, "bgcolor", 0, "rgba", "Background Color");
    CLASS_ATTR_RGBA(c, "bordercolor", 0, t_uitoggle, frame);
    CLASS_ATTR_ACCESSORS(c, "bordercolor", NULL, uitoggle_colour_set);
    CLASS_ATTR_DEFAULTNAME_SAVE_PAINT(c, "bordercolor", 0, "0. 0. 0. 1.");
    CLASS_ATTR_STYLE_LABEL(c, "bordercolor", 0, "rgba", "Border Color");
    CLASS_ATTR_DYNAMICCOLOR(c, "bordercolor", 0, "live_control_fg");
    CLASS_ATTR_RGBA(c, "hilite", 0, t_uitoggle, hilite);
    CLASS_ATTR_DEFAULTNAME_SAVE_PAINT(c, "hilite", 0, "0.5 0.5 0.5 1.");
    CLASS_ATTR_STYLE_LABEL(c, "hilite", 0, "rgba", "Highlight Color");
    CLASS_STICKY_ATTR_CLEAR(c, "category");
    CLASS_ATTR_DEFAULTNAME_SAVE_PAINT(c, "color", 0, "0. 0. 1. 1.");
    CLASS_ATTR_DEFAULT(c, "patching_rect", 0, "0. 0. 20. 20.");

    class_register(CLASS_BOX, c);
    uitoggle_class = c;
    ps_background_layer = gensym("background");
}
