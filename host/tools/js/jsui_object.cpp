// "jsui", Max's jsui object: a js box that draws. Its script is named by the box's "filename"
// (saved in the patch) or its first argument, its arguments by "jsarguments"; mgraphics draws
// on the box's canvas (jsui_canvas.h) when the script's paint() runs: once it is loaded and
// at each mgraphics.redraw(). The mouse reaches the script's onclick (a press), ondrag (a
// drag, and the release with button 0), onidle (a move with no button) and onidleout (the
// mouse leaving), each as (x, y, button, cmd, shift, capslock, option, ctrl) in the box's
// pixels; onresize(w, h) when the box's size has changed before a paint.
// Chosen: 64 by 64 pixels when the box gives no size. Left out (README): sketch (the older 3-D
// drawing), a script that never calls mgraphics.init() paints nothing, ondblclick.
#include "builtins/builtin_classes.h"
#include "ext_dictionary.h"
#include "jpatcher_api.h"
#include "js/js_api.h"
#include "js/js_box.h"
#include "js/js_instance.h"
#include "js/jsui_canvas.h"

#include <cairo.h>

namespace maxhost_tool {

namespace {

t_class *jsui_class = nullptr;

// The modifier bits of a mouse event, as the platform numbers them.
constexpr long kCommandKey = 1, kShiftKey = 2, kControlKey = 4, kAltKey = 8, kCapsLock = 256;

} // namespace

// The box's size from its patching_rect, or the canvas's as it is.
void jsuiBoxSize(t_jsbox *x, int &width, int &height) {
    width = x->ui->width();
    height = x->ui->height();
    long ac = 0;
    t_atom *av = nullptr;
    if (object_attr_getvalueof(&x->ob, gensym("patching_rect"), &ac, &av) == MAX_ERR_NONE &&
        ac == 4) {
        width = canvasSide(atom_getfloat(av + 2));
        height = canvasSide(atom_getfloat(av + 3));
    }
    if (av)
        sysmem_freeptr(av);
}

namespace {

void jsuiRedraw(t_object *box) {
    auto *x = reinterpret_cast<t_jsbox *>(box);
    duk_context *ctx = x->js ? x->js->context() : nullptr;
    // A paint() that asks for a redraw is painting already.
    if (!ctx || !x->ui || x->ui->context() || !mgraphicsInitialised(ctx))
        return;
    int width, height;
    jsuiBoxSize(x, width, height);
    const bool resized = x->ui->painted && (width != x->ui->width() || height != x->ui->height());
    if (!x->ui->resize(width, height)) {
        object_error(box, "no memory for a %d by %d picture", width, height);
        return;
    }
    if (resized) {
        t_atom size[2];
        atom_setlong(size, width);
        atom_setlong(size + 1, height);
        x->js->callIfDefined("onresize", 2, size);
    }
    duk_get_global_string(ctx, "mgraphics");
    duk_get_prop_string(ctx, -1, "relative_coords");
    const bool relative = duk_to_boolean(ctx, -1);
    duk_pop_2(ctx);
    cairo_t *cr = x->ui->begin();
    if (relative) {
        cairo_translate(cr, width / 2.0, height / 2.0);
        cairo_scale(cr, height / 2.0, -height / 2.0);
    }
    x->js->callIfDefined("paint", 0, nullptr);
    x->ui->end();
    x->ui->painted = true;
}

// The script's file and arguments: the box's first argument, or its saved entries.
std::vector<t_atom> scriptArguments(long ac, t_atom *av) {
    std::vector<t_atom> plain;
    for (long i = 0; i < ac; ++i)
        if (!(av[i].a_type == A_OBJ && object_classname(av[i].a_w.w_obj) == gensym("dictionary")))
            plain.push_back(av[i]);
    t_dictionary *d = object_dictionaryarg(ac, av);
    // Some versions save the entries in the box, some in its saved_object_attributes.
    t_object *saved = nullptr;
    if (d && !dictionary_hasentry(d, gensym("filename")) &&
        dictionary_getdictionary(d, gensym("saved_object_attributes"), &saved) == MAX_ERR_NONE &&
        saved)
        d = reinterpret_cast<t_dictionary *>(saved);
    if (plain.empty() && d) {
        t_symbol *file = nullptr;
        if (dictionary_getsym(d, gensym("filename"), &file) == MAX_ERR_NONE && file) {
            t_atom a;
            atom_setsym(&a, file);
            plain.push_back(a);
            long n = 0;
            t_atom *args = nullptr;
            if (dictionary_getatoms(d, gensym("jsarguments"), &n, &args) == MAX_ERR_NONE)
                plain.insert(plain.end(), args, args + n);
        }
    }
    return plain;
}

void *jsui_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_jsbox *>(object_alloc(jsui_class));
    if (!x)
        return nullptr;
    JsuiCanvas *canvas = nullptr;
    std::vector<t_atom> args;
    try {
        canvas = new JsuiCanvas(64, 64);
        args = scriptArguments(ac, av);
    } catch (const std::bad_alloc &) {
        delete canvas;
        object_free(x);
        return nullptr;
    }
    // The first paint waits for the box's size, which its attributes give once it is made.
    if (!jsboxStart(x, static_cast<long>(args.size()), args.data(), canvas, jsuiRedraw))
        return nullptr;
    return x;
}

// onclick and the rest take the place, the button and each modifier as 0 or 1.
void mouseEvent(t_jsbox *x, const char *handler, t_pt pt, long button, long modifiers) {
    t_atom a[8];
    atom_setfloat(a, pt.x);
    atom_setfloat(a + 1, pt.y);
    atom_setlong(a + 2, button);
    atom_setlong(a + 3, (modifiers & kCommandKey) != 0);
    atom_setlong(a + 4, (modifiers & kShiftKey) != 0);
    atom_setlong(a + 5, (modifiers & kCapsLock) != 0);
    atom_setlong(a + 6, (modifiers & kAltKey) != 0);
    atom_setlong(a + 7, (modifiers & kControlKey) != 0);
    x->js->callIfDefined(handler, 8, a);
}

void jsuiMousedown(t_jsbox *x, t_object *, t_pt pt, long modifiers) {
    mouseEvent(x, "onclick", pt, 1, modifiers);
}
void jsuiMousedrag(t_jsbox *x, t_object *, t_pt pt, long modifiers) {
    mouseEvent(x, "ondrag", pt, 1, modifiers);
}
void jsuiMouseup(t_jsbox *x, t_object *, t_pt pt, long modifiers) {
    mouseEvent(x, "ondrag", pt, 0, modifiers);
}
void jsuiMousemove(t_jsbox *x, t_object *, t_pt pt, long modifiers) {
    mouseEvent(x, "onidle", pt, 0, modifiers);
}
void jsuiMouseleave(t_jsbox *x, t_object *, t_pt pt, long modifiers) {
    mouseEvent(x, "onidleout", pt, 0, modifiers);
}

constexpr e_max_atomtypes kCantForms[] = {A_CANT};

void jsui_class_flags(t_class *c) {
    // The box's saved entries (filename, jsarguments) come to the creator in its dictionary.
    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
}

} // namespace

JsuiCanvas *jsuiCanvasOf(t_object *x) {
    if (!x || object_classname(x) != gensym("jsui"))
        return nullptr;
    auto *box = reinterpret_cast<t_jsbox *>(x);
    if (box->ui && !box->ui->painted)
        jsuiRedraw(x);
    return box->ui;
}

BuiltinClass builtinJsui() {
    BuiltinClass c{{{"jsui", &jsui_class}},
                   sizeof(t_jsbox),
                   jsui_new,
                   jsbox_free,
                   jsboxMethods({{"mousedown", jsuiMousedown, kCantForms},
                                 {"mousedrag", jsuiMousedrag, kCantForms},
                                 {"mouseup", jsuiMouseup, kCantForms},
                                 {"mousemove", jsuiMousemove, kCantForms},
                                 {"mouseleave", jsuiMouseleave, kCantForms}})};
    c.add_attributes = jsui_class_flags;
    return c;
}

} // namespace maxhost_tool
