/*
 * demo.uilabel: a UI object that shows text, as the manual's UI chapter and its text calls
 * build one. It paints its text with a text layout in the box's font, centred, and takes keys
 * while it has the focus: a character is added, backspace takes the last one away, return
 * sends the text out. Clicking gives it the focus (JBOX_HILITE); the focus shows as a frame.
 * A text file dropped on it shows its name (a patcher file its name too, by its second drop
 * action, with the alt key); other files it does not take.
 */
#include "ext.h"
#include "ext_boxstyle.h"
#include "ext_drag.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"

#define UILABEL_MAX 64

typedef struct _uilabel {
    t_jbox box;
    void *out;
    char text[UILABEL_MAX];
    long length;
    char focused;
    t_jrgba textcolor;
    t_jrgba background;
} t_uilabel;

static t_class *uilabel_class = NULL;

static void uilabel_paint(t_uilabel *x, t_object *view) {
    t_rect rect;
    t_jgraphics *g = (t_jgraphics *)patcherview_get_jgraphics(view);
    t_jfont *font = jbox_createfont((t_object *)x);
    t_jtextlayout *layout = jtextlayout_create();
    jbox_get_rect_for_view((t_object *)x, view, &rect);

    {
        /* The background is a fill attribute: its pattern is the source of the rounding. */
        t_rect area = {0., 0., rect.width, rect.height};
        t_jpattern *fill = jgraphics_attr_setfill((t_object *)x, g, gensym("bgcolor"), &area);
        jgraphics_rectangle_rounded(g, 0., 0., rect.width, rect.height, 8., 8.);
        jgraphics_fill(g);
        jgraphics_pattern_destroy(fill);
    }
    if (x->focused) {
        jgraphics_set_source_jrgba(g, &x->textcolor);
        jgraphics_set_line_width(g, 2.);
        jgraphics_rectangle_rounded(g, 1., 1., rect.width - 2., rect.height - 2., 8., 8.);
        jgraphics_stroke(g);
    }
    jtextlayout_set(layout, x->text, font, 4., 0., rect.width - 8., rect.height,
                    JGRAPHICS_TEXT_JUSTIFICATION_CENTERED, JGRAPHICS_TEXTLAYOUT_USEELLIPSIS);
    jtextlayout_settextcolor(layout, &x->textcolor);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

static long uilabel_key(t_uilabel *x, t_object *view, long keycode, long modifiers,
                        long textcharacter) {
    (void)view;
    (void)modifiers;
    if (keycode == JKEY_RETURN) {
        t_atom a;
        atom_setsym(&a, gensym(x->text));
        outlet_anything(x->out, gensym("text"), 1, &a);
    } else if (keycode == JKEY_BACKSPACE) {
        if (x->length > 0)
            x->text[--x->length] = '\0';
    } else if (textcharacter >= ' ' && textcharacter < 127 && x->length < UILABEL_MAX - 1) {
        x->text[x->length++] = (char)textcharacter;
        x->text[x->length] = '\0';
    } else {
        return 0; /* not taken */
    }
    jbox_redraw((t_jbox *)x);
    return 1;
}

static void uilabel_focus(t_uilabel *x, const char *name, char focused) {
    x->focused = focused;
    outlet_anything(x->out, gensym(name), 0, NULL);
    jbox_redraw((t_jbox *)x);
}

static void uilabel_focusgained(t_uilabel *x, t_object *view) {
    (void)view;
    uilabel_focus(x, "focusgained", 1);
}

static void uilabel_focuslost(t_uilabel *x, t_object *view) {
    (void)view;
    uilabel_focus(x, "focuslost", 0);
}

static void uilabel_mousedown(t_uilabel *x, t_object *view, t_pt pt, long modifiers) {
    (void)x;
    (void)view;
    (void)pt;
    (void)modifiers;
}

/* What a style sees of the attributes: their style names and which are fills. */
static void uilabel_styles(t_uilabel *x) {
    t_atom av[4];
    t_symbol *bg = object_attr_stylemapname((t_object *)x, gensym("bgcolor"));
    t_symbol *text = object_attr_attrname_forstylemap((t_object *)x, gensym("textcolor_inverse"));
    atom_setsym(av, bg ? bg : gensym("none"));
    atom_setsym(av + 1, text ? text : gensym("none"));
    atom_setlong(av + 2, object_attr_getfill((t_object *)x, gensym("bgcolor")));
    atom_setlong(av + 3, object_attr_getfill((t_object *)x, gensym("textcolor")));
    outlet_anything(x->out, gensym("styles"), 4, av);
}

/* Whether the text fits the box in the box's font, as a paint method would measure it. */
static void uilabel_fits(t_uilabel *x) {
    double width = 0, height = 0;
    t_jfont *font = jbox_createfont((t_object *)x);
    jfont_text_measure(font, x->text, &width, &height);
    outlet_int(x->out, width <= x->box.b_patching_rect.width - 8. && height > 0);
    jfont_destroy(font);
}

static void uilabel_set(t_uilabel *x, t_symbol *s) {
    strncpy_zero(x->text, s->s_name, UILABEL_MAX);
    x->length = (long)strlen(x->text);
    jbox_redraw((t_jbox *)x);
}

/* The file's name, after its last slash. */
static void uilabel_show_file(t_uilabel *x, const char *what, t_symbol *path) {
    const char *name = strrchr(path->s_name, '/');
    t_atom a;
    name = name ? name + 1 : path->s_name;
    strncpy_zero(x->text, name, UILABEL_MAX);
    x->length = (long)strlen(x->text);
    atom_setsym(&a, gensym(x->text));
    outlet_anything(x->out, gensym(what), 1, &a);
    jbox_redraw((t_jbox *)x);
}

static void uilabel_dropped(t_uilabel *x, t_symbol *path) {
    uilabel_show_file(x, "dropped", path);
}

static void uilabel_opened(t_uilabel *x, t_symbol *path) {
    uilabel_show_file(x, "opened", path);
}

static long uilabel_acceptsdrag(t_uilabel *x, t_object *drag, t_object *view) {
    (void)view;
    if (jdrag_matchdragrole(drag, gensym("textfile"), 0)) {
        jdrag_object_add(drag, (t_object *)x, gensym("dropped"));
        return 1;
    }
    if (jdrag_matchdragrole(drag, gensym("patcher"), 0)) {
        jdrag_box_add(drag, (t_object *)x, gensym("dropped"));
        jdrag_add_iterated(drag, (t_object *)x, gensym("opened"), "Open", NULL);
        return 1;
    }
    return 0;
}

static void *uilabel_new(t_symbol *s, long argc, t_atom *argv) {
    t_uilabel *x;
    t_dictionary *d;
    (void)s;
    if (!(d = object_dictionaryarg(argc, argv)))
        return NULL;
    x = (t_uilabel *)object_alloc(uilabel_class);
    if (!x)
        return NULL;
    jbox_new((t_jbox *)x, JBOX_DRAWFIRSTIN | JBOX_NODRAWBOX | JBOX_HILITE, argc, argv);
    x->box.b_firstin = (t_object *)x;
    x->out = outlet_new(x, NULL);
    x->text[0] = '\0';
    x->length = 0;
    x->focused = 0;
    attr_dictionary_process(x, d);
    jbox_ready((t_jbox *)x);
    return x;
}

static void uilabel_free(t_uilabel *x) {
    jbox_free((t_jbox *)x);
}

void ext_main(void *r) {
    t_class *c;
    (void)r;
    c = class_new("demo.uilabel", (method)uilabel_new, (method)uilabel_free, sizeof(t_uilabel), 0L,
                  A_GIMME, 0);
    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, JBOX_FONTATTR);
    class_addmethod(c, (method)uilabel_paint, "paint", A_CANT, 0);
    class_addmethod(c, (method)uilabel_key, "key", A_CANT, 0);
    class_addmethod(c, (method)uilabel_focusgained, "focusgained", A_CANT, 0);
    class_addmethod(c, (method)uilabel_focuslost, "focuslost", A_CANT, 0);
    class_addmethod(c, (method)uilabel_mousedown, "mousedown", A_CANT, 0);
    class_addmethod(c, (method)uilabel_set, "set", A_SYM, 0);
    class_addmethod(c, (method)uilabel_fits, "fits", 0);
    class_addmethod(c, (method)uilabel_styles, "styles", 0);
    class_addmethod(c, (method)uilabel_acceptsdrag, "acceptsdrag_locked", A_CANT, 0);
    class_addmethod(c, (method)uilabel_dropped, "dropped", A_SYM, 0);
    class_addmethod(c, (method)uilabel_opened, "opened", A_SYM, 0);
    CLASS_ATTR_RGBA(c, "textcolor", 0, t_uilabel, textcolor);
    CLASS_ATTR_DEFAULT_SAVE_PAINT(c, "textcolor", 0, "0. 0. 0. 1.");
    CLASS_ATTR_STYLE_RGBA(c, "bgcolor", 0, t_uilabel, background, "Background Color");
    CLASS_ATTR_DEFAULT(c, "bgcolor", 0, "1. 1. 0.5 1.");
    class_attr_setfill(c, "bgcolor", 0);
    class_attr_stylemap(c, "textcolor", "textcolor_inverse");
    CLASS_ATTR_STYLE_ALIAS_RGBA_LEGACY(c, "bgcolor", "brgb");
    CLASS_ATTR_DEFAULT(c, "patching_rect", 0, "0. 0. 120. 24.");
    class_register(CLASS_BOX, c);
    uilabel_class = c;
}
