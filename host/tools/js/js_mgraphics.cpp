// mgraphics, jsui's drawing: init(), redraw(), the properties relative_coords and autofill
// (read when paint() runs) and size, and the path and painting calls, each drawing through
// jgraphics on the view's context while the script's paint() runs, as a UI external draws. relative_coords 1 puts (0, 0)
// at the centre, y up, the height from -1 to 1; autofill 1 fills each shape as it is added.
// Calls outside paint() are refused with an error, as they would draw nowhere. Gradients are
// in js_mgraphics_patterns.cpp. Left out (README): images, surface patterns, text paths, the
// matrix objects, svg rendering.
#define _USE_MATH_DEFINES // M_PI from Windows' math.h too
#include <cmath>
#include <string>

#include "jgraphics.h"
#include "js/js_api.h"
#include "js/js_box.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"

namespace maxhost_tool {

namespace {

// Exposes jgraphics drawing to the script as methods of one global object, mgraphics. A painting
// call fetches the view's context from the JsInstance through drawing(), which throws when there
// is none, then turns its arguments from the Duktape stack into numbers or text and passes them
// on. Shape calls finish in shapeAdded(), which consults the autofill property of the object they
// were called on. State kept between calls sits on that object: the two settings and the mark
// init() leaves for mgraphicsInitialised(). installMgraphics() has to run before that query, as it
// creates the object from the kCalls table.
t_jgraphics *drawing(duk_context *ctx, const char *name) {
    t_jgraphics *cr = JsInstance::of(ctx).graphics;
    if (!cr)
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "mgraphics.%s: draw only inside paint()", name);
    return cr;
}

double num(duk_context *ctx, duk_idx_t i) {
    // The conversion follows JavaScript's rules and replaces the stack value in place: "2" becomes
    // 2, and undefined becomes NaN.
    return duk_to_number(ctx, i);
}

// autofill: the shape just added is filled at once.
void shapeAdded(duk_context *ctx, t_jgraphics *cr) {
    // autofill is looked up on `this` at each shape, so a script may switch it between two shapes
    // of one paint(). The shape call must therefore be made as a method of mgraphics.
    duk_push_this(ctx);
    duk_get_prop_literal(ctx, -1, "autofill");
    const bool fill = duk_to_boolean(ctx, -1);
    // Drops the property and `this`, leaving the stack as the caller had it.
    duk_pop_2(ctx);
    if (fill)
        jgraphics_fill(cr);
}

// One call: its body draws with cr (variadic, so a body may hold commas).
#define MG_CALL(NAME, ...)                                                                         \
    duk_ret_t mg_##NAME(duk_context *ctx) {                                                        \
        t_jgraphics *cr = drawing(ctx, #NAME);                                                     \
        __VA_ARGS__;                                                                               \
        return 0;                                                                                  \
    }

// A colour as four numbers or as one array of them; alpha 1 when left out.
void sourceColour(duk_context *ctx, t_jgraphics *cr) {
    // Starting from opaque black lets a short colour work: the array [1, 0.5] gives 1, 0.5, 0 with
    // alpha 1, and no arguments at all give black.
    double c[4] = {0, 0, 0, 1};
    if (duk_is_array(ctx, 0)) {
        // The limit of 4 keeps a longer array from writing past c.
        const duk_size_t n = std::min<duk_size_t>(duk_get_length(ctx, 0), 4);
        for (duk_size_t i = 0; i < n; ++i) {
            duk_get_prop_index(ctx, 0, static_cast<duk_uarridx_t>(i));
            c[i] = duk_to_number(ctx, -1);
            // Each element is popped once read, so the stack does not grow with the loop.
            duk_pop(ctx);
        }
    } else {
        // The functions are registered with DUK_VARARGS, so the stack top is the number of
        // arguments really passed; only those are read.
        const duk_idx_t n = std::min<duk_idx_t>(duk_get_top(ctx), 4);
        for (duk_idx_t i = 0; i < n; ++i)
            c[i] = num(ctx, i);
    }
    jgraphics_set_source_rgba(cr, c[0], c[1], c[2], c[3]);
}

// In each MG_CALL the context is fetched before the body runs, so a call outside paint() fails
// before any argument is converted. The macro's NAME supplies both the function's suffix and the
// name in the error text.
MG_CALL(set_source_rgba, sourceColour(ctx, cr))
MG_CALL(set_source_rgb, sourceColour(ctx, cr))
MG_CALL(set_line_width, jgraphics_set_line_width(cr, num(ctx, 0)))

duk_ret_t mgGetLineWidth(duk_context *ctx) {
    // drawing() throws before anything is pushed, so the getter is refused outside paint() like
    // the painting calls.
    duk_push_number(ctx, jgraphics_get_line_width(drawing(ctx, "get_line_width")));
    return 1;
}
// Calls that add a whole shape join two steps with a comma inside brackets: the shape goes into
// the path first, then shapeAdded() may fill it. Lines and curves have no such second step, so
// with autofill on they still wait for an explicit fill or stroke.
MG_CALL(move_to, jgraphics_move_to(cr, num(ctx, 0), num(ctx, 1)))
MG_CALL(line_to, jgraphics_line_to(cr, num(ctx, 0), num(ctx, 1)))
MG_CALL(rel_move_to, jgraphics_rel_move_to(cr, num(ctx, 0), num(ctx, 1)))
MG_CALL(rel_line_to, jgraphics_rel_line_to(cr, num(ctx, 0), num(ctx, 1)))
MG_CALL(curve_to, jgraphics_curve_to(cr, num(ctx, 0), num(ctx, 1), num(ctx, 2), num(ctx, 3),
                                     num(ctx, 4), num(ctx, 5)))
MG_CALL(rel_curve_to, jgraphics_rel_curve_to(cr, num(ctx, 0), num(ctx, 1), num(ctx, 2), num(ctx, 3),
                                             num(ctx, 4), num(ctx, 5)))
MG_CALL(close_path, jgraphics_close_path(cr))
MG_CALL(new_path, jgraphics_new_path(cr))
MG_CALL(rectangle, (jgraphics_rectangle(cr, num(ctx, 0), num(ctx, 1), num(ctx, 2), num(ctx, 3)),
                    shapeAdded(ctx, cr)))
MG_CALL(arc, (jgraphics_arc(cr, num(ctx, 0), num(ctx, 1), num(ctx, 2), num(ctx, 3), num(ctx, 4)),
              shapeAdded(ctx, cr)))
MG_CALL(arc_negative, (jgraphics_arc_negative(cr, num(ctx, 0), num(ctx, 1), num(ctx, 2),
                                              num(ctx, 3), num(ctx, 4)),
                       shapeAdded(ctx, cr)))
MG_CALL(fill, jgraphics_fill(cr))
MG_CALL(fill_preserve, jgraphics_fill_preserve(cr))
MG_CALL(stroke, jgraphics_stroke(cr))
MG_CALL(stroke_preserve, jgraphics_stroke_preserve(cr))
MG_CALL(paint, jgraphics_paint(cr))
MG_CALL(paint_with_alpha, jgraphics_paint_with_alpha(cr, num(ctx, 0)))
MG_CALL(save, jgraphics_save(cr))
MG_CALL(restore, jgraphics_restore(cr))
MG_CALL(translate, jgraphics_translate(cr, num(ctx, 0), num(ctx, 1)))
MG_CALL(scale, jgraphics_scale(cr, num(ctx, 0), num(ctx, 1)))
MG_CALL(rotate, jgraphics_rotate(cr, num(ctx, 0)))
MG_CALL(identity_matrix, jgraphics_identity_matrix(cr))
MG_CALL(set_font_size, jgraphics_set_font_size(cr, num(ctx, 0)))
MG_CALL(show_text, jgraphics_show_text(cr, duk_safe_to_string(ctx, 0)))

// The path of an ellipse in the box (x, y, w, h).
MG_CALL(ellipse, (jgraphics_ellipse(cr, num(ctx, 0), num(ctx, 1), num(ctx, 2), num(ctx, 3)),
                  shapeAdded(ctx, cr)))

// (x, y, w, h, ovalwidth, ovalheight): corners rounded by ellipses of that size.
MG_CALL(rectangle_rounded, (jgraphics_rectangle_rounded(cr, num(ctx, 0), num(ctx, 1), num(ctx, 2),
                                                        num(ctx, 3), num(ctx, 4), num(ctx, 5)),
                            shapeAdded(ctx, cr)))

MG_CALL(fill_with_alpha, jgraphics_fill_with_alpha(cr, num(ctx, 0)))
MG_CALL(fill_preserve_with_alpha, jgraphics_fill_preserve_with_alpha(cr, num(ctx, 0)))
MG_CALL(stroke_with_alpha, jgraphics_stroke_with_alpha(cr, num(ctx, 0)))

duk_ret_t mgSetLineCap(duk_context *ctx) {
    t_jgraphics *cr = drawing(ctx, "set_line_cap");
    const std::string cap = duk_safe_to_string(ctx, 0);
    // The match is exact and case-sensitive; any other word, "Round" included, selects the butt
    // cap.
    jgraphics_set_line_cap(cr, cap == "round"    ? JGRAPHICS_LINE_CAP_ROUND
                               : cap == "square" ? JGRAPHICS_LINE_CAP_SQUARE
                                                 : JGRAPHICS_LINE_CAP_BUTT);
    return 0;
}

duk_ret_t mgSetLineJoin(duk_context *ctx) {
    // Works as set_line_cap does, with miter as the join for every word other than "round" and
    // "bevel".
    t_jgraphics *cr = drawing(ctx, "set_line_join");
    const std::string join = duk_safe_to_string(ctx, 0);
    jgraphics_set_line_join(cr, join == "round"   ? JGRAPHICS_LINE_JOIN_ROUND
                                : join == "bevel" ? JGRAPHICS_LINE_JOIN_BEVEL
                                                  : JGRAPHICS_LINE_JOIN_MITER);
    return 0;
}

// select_font_face(NAME[, "bold"]): the family, bold when asked.
duk_ret_t mgSelectFontFace(duk_context *ctx) {
    t_jgraphics *cr = drawing(ctx, "select_font_face");
    // The type is tested first because duk_get_string() gives null for a value that is not a
    // string, and a std::string must not be built from null. A missing or non-string weight thus
    // becomes empty text and selects the normal weight.
    const std::string weight = duk_is_string(ctx, 1) ? duk_get_string(ctx, 1) : "";
    jgraphics_select_font_face(cr, duk_safe_to_string(ctx, 0), JGRAPHICS_FONT_SLANT_NORMAL,
                               weight == "bold" ? JGRAPHICS_FONT_WEIGHT_BOLD
                                                : JGRAPHICS_FONT_WEIGHT_NORMAL);
    return 0;
}

// Leaves one new array [a, b] on top of the stack, ready to be returned. Each put takes its value
// off again, which is why the array is at -2 both times.
void pushPair(duk_context *ctx, double a, double b) {
    duk_push_array(ctx);
    duk_push_number(ctx, a);
    duk_put_prop_index(ctx, -2, 0);
    duk_push_number(ctx, b);
    duk_put_prop_index(ctx, -2, 1);
}

duk_ret_t mgTextMeasure(duk_context *ctx) {
    t_jgraphics *cr = drawing(ctx, "text_measure");
    // Both start at 0 so that the script gets defined numbers even if the call leaves them
    // unwritten. The result is ordered [width, height].
    double width = 0, height = 0;
    jgraphics_text_measure(cr, duk_safe_to_string(ctx, 0), &width, &height);
    pushPair(ctx, width, height);
    return 1;
}

duk_ret_t mgGetCurrentPoint(duk_context *ctx) {
    t_jgraphics *cr = drawing(ctx, "get_current_point");
    // Returned as [x, y], with the same zero start as in text_measure.
    double x = 0, y = 0;
    jgraphics_get_current_point(cr, &x, &y);
    pushPair(ctx, x, y);
    return 1;
}

duk_ret_t mgInFill(duk_context *ctx) {
    t_jgraphics *cr = drawing(ctx, "in_fill");
    // The point is tested, not drawn; the integer answer reaches the script as true or false.
    duk_push_boolean(ctx, jgraphics_in_fill(cr, num(ctx, 0), num(ctx, 1)));
    return 1;
}

// size: the box's width and height in pixels, as they are now.
duk_ret_t mgSize(duk_context *ctx) {
    // No drawing context is needed here, so a script can read size outside paint(), for example to
    // lay things out beforehand.
    JsInstance &js = JsInstance::of(ctx);
    // These values stand for a box that does not draw; jsuiBoxSize() is asked only when js.draws
    // is set.
    int width = 64, height = 64;
    if (js.draws)
        jsuiBoxSize(reinterpret_cast<t_jsbox *>(js.box()), width, height);
    duk_push_array(ctx);
    duk_push_int(ctx, width);
    duk_put_prop_index(ctx, -2, 0);
    duk_push_int(ctx, height);
    duk_put_prop_index(ctx, -2, 1);
    return 1;
}

// Sets a mark on the object and touches no context, so it may be called outside paint(). Calling
// it again changes nothing.
duk_ret_t mgInit(duk_context *ctx) {
    duk_push_this(ctx);
    duk_push_true(ctx);
    duk_put_prop_string(ctx, -2, MAXHOST_JS_HIDDEN("initialised"));
    return 0;
}

duk_ret_t mgRedraw(duk_context *ctx) {
    JsInstance &js = JsInstance::of(ctx);
    // An instance without a redraw callback ignores the request instead of raising an error.
    if (js.redraw)
        js.redraw(js.box());
    return 0;
}

// One row of the table: the property name the script sees and the C function behind it.
struct Call {
    const char *name;
    duk_c_function fn;
};

// A new call needs its function above and a row here; without the row the script cannot reach it.
// Keep the row's name equal to the one passed to drawing(), since that is what the error text
// shows.
constexpr Call kCalls[] = {
    {"init", mgInit},
    {"redraw", mgRedraw},
    {"set_source_rgba", mg_set_source_rgba},
    {"set_source_rgb", mg_set_source_rgb},
    {"set_line_width", mg_set_line_width},
    {"get_line_width", mgGetLineWidth},
    {"set_line_cap", mgSetLineCap},
    {"set_line_join", mgSetLineJoin},
    {"move_to", mg_move_to},
    {"line_to", mg_line_to},
    {"rel_move_to", mg_rel_move_to},
    {"rel_line_to", mg_rel_line_to},
    {"curve_to", mg_curve_to},
    {"rel_curve_to", mg_rel_curve_to},
    {"close_path", mg_close_path},
    {"new_path", mg_new_path},
    {"rectangle", mg_rectangle},
    {"rectangle_rounded", mg_rectangle_rounded},
    {"ellipse", mg_ellipse},
    {"arc", mg_arc},
    {"arc_negative", mg_arc_negative},
    {"fill", mg_fill},
    {"fill_preserve", mg_fill_preserve},
    {"fill_with_alpha", mg_fill_with_alpha},
    {"fill_preserve_with_alpha", mg_fill_preserve_with_alpha},
    {"stroke", mg_stroke},
    {"stroke_preserve", mg_stroke_preserve},
    {"stroke_with_alpha", mg_stroke_with_alpha},
    {"paint", mg_paint},
    {"paint_with_alpha", mg_paint_with_alpha},
    {"save", mg_save},
    {"restore", mg_restore},
    {"translate", mg_translate},
    {"scale", mg_scale},
    {"rotate", mg_rotate},
    {"identity_matrix", mg_identity_matrix},
    {"select_font_face", mgSelectFontFace},
    {"set_font_size", mg_set_font_size},
    {"show_text", mg_show_text},
    {"text_measure", mgTextMeasure},
    {"get_current_point", mgGetCurrentPoint},
    {"in_fill", mgInFill},
};

} // namespace

void installMgraphics(duk_context *ctx) {
    duk_push_object(ctx);
    for (const Call &c : kCalls) {
        // DUK_VARARGS leaves the stack with exactly the arguments given, which sourceColour()
        // relies on to count them. A fixed count would pad with undefined.
        duk_push_c_function(ctx, c.fn, DUK_VARARGS);
        duk_put_prop_string(ctx, -2, c.name);
    }
    // Both settings are ordinary writable properties, off at first, which the script changes by
    // assignment.
    duk_push_int(ctx, 0);
    duk_put_prop_string(ctx, -2, "relative_coords");
    duk_push_int(ctx, 0);
    duk_put_prop_string(ctx, -2, "autofill");
    // duk_def_prop() expects the key and then the getter on top of the stack, which puts the
    // object at -3. With a getter and no setter, size is worked out anew at each read.
    duk_push_string(ctx, "size");
    duk_push_c_function(ctx, mgSize, 0);
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE);
    // Takes the finished object off the stack, so the install leaves the stack as it found it.
    duk_put_global_string(ctx, "mgraphics");
}

// Before init() the mark is absent, reads as undefined and so gives false. Call this only after
// installMgraphics(), because looking up a property on an undefined global throws.
bool mgraphicsInitialised(duk_context *ctx) {
    duk_get_global_string(ctx, "mgraphics");
    duk_get_prop_string(ctx, -1, MAXHOST_JS_HIDDEN("initialised"));
    const bool yes = duk_to_boolean(ctx, -1);
    duk_pop_2(ctx);
    return yes;
}

} // namespace maxhost_tool
