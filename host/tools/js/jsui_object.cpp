// "jsui", Max's jsui object: a js box that draws, a UI box of the host's views. Its script is
// named by the box's "filename" (saved in the patch) or its first argument, its arguments by
// "jsarguments"; the script's paint() draws with mgraphics on the context of the view that
// paints the box (a picture, --draw), as a UI external's paint method does, and
// mgraphics.redraw() asks the views for a new paint. The views' mouse reaches the script's
// onclick (a press), ondrag (a drag, and the release with button 0), onidle (a move with no
// button) and onidleout (the mouse leaving), each as (x, y, button, cmd, shift, capslock,
// option, ctrl) in the box's pixels; onresize(w, h) when the box's size has changed since the
// last paint. Chosen: 64 by 64 pixels when the box gives no size. Left out (README): sketch
// (the older 3-D drawing), a script that never calls mgraphics.init() paints nothing,
// ondblclick.
#include "builtins/builtin_classes.h"
#include "ext_dictionary.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"
#include "js/js_api.h"
#include "js/js_box.h"
#include "js/js_instance.h"

#include <algorithm>
#include <cmath>

namespace maxhost_tool {

namespace {

t_class *jsui_class = nullptr;

// The modifier bits of a mouse event, as the platform numbers them.
constexpr long kCommandKey = 1, kShiftKey = 2, kControlKey = 4, kAltKey = 8, kCapsLock = 256;

} // namespace

// The box's size from its rectangle, clamped to 1 to 4096 pixels each way.
void jsuiBoxSize(t_jsbox *x, int &width, int &height) {
    t_rect r = {0, 0, 64, 64};
    jbox_get_rect_for_view(&x->box.b_ob, nullptr, &r);
    const auto side = [](double v) {
        return std::isfinite(v) ? static_cast<int>(std::clamp(std::lround(v), 1L, 4096L)) : 64;
    };
    width = side(r.width);
    height = side(r.height);
}

namespace {

void jsuiRedraw(t_object *box) {
    jbox_redraw(reinterpret_cast<t_jbox *>(box));
}

// The view's paint: onresize first when the size is new, then the script's paint() on the
// view's context, y up and the height from -1 to 1 when relative_coords asks for it.
void jsuiPaint(t_jsbox *x, t_object *view) {
    duk_context *ctx = x->js ? x->js->context() : nullptr;
    auto *g = reinterpret_cast<t_jgraphics *>(patcherview_get_jgraphics(view));
    // A paint() that paints the box again (through a picture) is painting already.
    if (!ctx || !g || x->js->graphics || !mgraphicsInitialised(ctx))
        return;
    int width, height;
    jsuiBoxSize(x, width, height);
    if (x->painted_width && (width != x->painted_width || height != x->painted_height)) {
        t_atom size[2];
        atom_setlong(size, width);
        atom_setlong(size + 1, height);
        x->js->callIfDefined("onresize", 2, size);
    }
    x->painted_width = width;
    x->painted_height = height;
    duk_get_global_string(ctx, "mgraphics");
    duk_get_prop_string(ctx, -1, "relative_coords");
    const bool relative = duk_to_boolean(ctx, -1);
    duk_pop_2(ctx);
    jgraphics_save(g);
    if (relative) {
        jgraphics_translate(g, width / 2.0, height / 2.0);
        jgraphics_scale(g, height / 2.0, -height / 2.0);
    }
    x->js->graphics = g;
    x->js->callIfDefined("paint", 0, nullptr);
    x->js->graphics = nullptr;
    jgraphics_restore(g);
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
    std::vector<t_atom> args;
    try {
        args = scriptArguments(ac, av);
    } catch (const std::bad_alloc &) {
        object_free(x);
        return nullptr;
    }
    // The size when the box's dictionary gives none (a box made by name alone).
    x->box.b_patching_rect = {0, 0, 64, 64};
    if (jbox_new(&x->box, JBOX_DRAWFIRSTIN, ac, av) == MAX_ERR_OUT_OF_MEM) {
        object_free(x);
        return nullptr;
    }
    x->box.b_firstin = &x->box.b_ob;
    x->draws = true;
    if (!jsboxStart(x, static_cast<long>(args.size()), args.data(), jsuiRedraw))
        return nullptr;
    jbox_ready(&x->box);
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
    jbox_initclass(c, 0);
}

} // namespace

BuiltinClass builtinJsui() {
    BuiltinClass c{{{"jsui", &jsui_class}},
                   sizeof(t_jsbox),
                   jsui_new,
                   jsbox_free,
                   jsboxMethods({{"mousedown", jsuiMousedown, kCantForms},
                                 {"mousedrag", jsuiMousedrag, kCantForms},
                                 {"mouseup", jsuiMouseup, kCantForms},
                                 {"mousemove", jsuiMousemove, kCantForms},
                                 {"mouseleave", jsuiMouseleave, kCantForms},
                                 {"paint", jsuiPaint, kCantForms}})};
    c.add_attributes = jsui_class_flags;
    return c;
}

} // namespace maxhost_tool
