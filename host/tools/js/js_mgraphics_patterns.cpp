// mgraphics' gradients: pattern_create_linear(X1, Y1, X2, Y2) and
// pattern_create_radial(CX1, CY1, R1, CX2, CY2, R2) make a pattern whose add_color_stop_rgba
// (OFFSET, R, G, B, A) adds a colour; set_source(PATTERN) paints with it. A pattern lives as
// long as the script holds it, and may be made outside paint().
#include "jgraphics.h"
#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"

namespace maxhost_tool {

namespace {

// Wraps a native t_jpattern in a script object that carries a class mark and the pointer.
// patternAt() is the one way back from object to pointer, used by the colour stops, set_source and
// the finalizer. The object owns the pattern, and its finalizer destroys it. The functions are
// added to the mgraphics object, which must already exist.
constexpr const char *kPatternClassKey = "Pattern";
constexpr const char *kPatternProperty = MAXHOST_JS_HIDDEN("pattern");

// Gives null for a value that is not a marked pattern, so callers can raise their own error. A
// negative idx works too, because it is used before anything is pushed.
t_jpattern *patternAt(duk_context *ctx, duk_idx_t idx) {
    if (!isInstanceOf(ctx, idx, kPatternClassKey))
        return nullptr;
    duk_get_prop_string(ctx, idx, kPatternProperty);
    auto *p = static_cast<t_jpattern *>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    return p;
}

duk_ret_t patternAddColorStop(duk_context *ctx) {
    duk_push_this(ctx);
    t_jpattern *p = patternAt(ctx, -1);
    duk_pop(ctx);
    if (!p)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                "add_color_stop_rgba called on no pattern");
    // Only a real number counts as alpha: (0, 1, 0, 0) adds opaque red at offset 0.
    const double alpha = duk_is_number(ctx, 4) ? duk_get_number(ctx, 4) : 1;
    jgraphics_pattern_add_color_stop_rgba(p, duk_to_number(ctx, 0), duk_to_number(ctx, 1),
                                          duk_to_number(ctx, 2), duk_to_number(ctx, 3), alpha);
    return 0;
}

duk_ret_t patternFinalize(duk_context *ctx) {
    // Duktape passes the object being finalized as argument 0.
    if (t_jpattern *p = patternAt(ctx, 0))
        jgraphics_pattern_destroy(p);
    return 0;
}

duk_ret_t pushPattern(duk_context *ctx, t_jpattern *p) {
    // Checked before the object is built, so no script object ever holds a null pattern.
    if (!p)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_RANGE_ERROR, "mgraphics: no pattern could be made");
    duk_push_object(ctx);
    markInstance(ctx, -1, kPatternClassKey);
    duk_push_pointer(ctx, p);
    duk_put_prop_string(ctx, -2, kPatternProperty);
    duk_push_c_function(ctx, patternAddColorStop, DUK_VARARGS);
    duk_put_prop_string(ctx, -2, "add_color_stop_rgba");
    duk_push_c_function(ctx, patternFinalize, 1);
    // Takes the function off the stack, leaving the object on top as the return value.
    duk_set_finalizer(ctx, -2);
    return 1;
}

duk_ret_t mgPatternCreateLinear(duk_context *ctx) {
    return pushPattern(
        ctx, jgraphics_pattern_create_linear(duk_to_number(ctx, 0), duk_to_number(ctx, 1),
                                             duk_to_number(ctx, 2), duk_to_number(ctx, 3)));
}

duk_ret_t mgPatternCreateRadial(duk_context *ctx) {
    return pushPattern(
        ctx, jgraphics_pattern_create_radial(duk_to_number(ctx, 0), duk_to_number(ctx, 1),
                                             duk_to_number(ctx, 2), duk_to_number(ctx, 3),
                                             duk_to_number(ctx, 4), duk_to_number(ctx, 5)));
}

duk_ret_t mgSetSource(duk_context *ctx) {
    // Unlike the two create calls, this one needs the context, which is checked before the
    // argument.
    t_jgraphics *cr = JsInstance::of(ctx).graphics;
    if (!cr)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR,
                                "mgraphics.set_source: draw only inside paint()");
    t_jpattern *p = patternAt(ctx, 0);
    if (!p)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                "mgraphics.set_source needs a pattern (pattern_create_linear)");
    jgraphics_set_source(cr, p);
    return 0;
}

} // namespace

void installMgraphicsPatterns(duk_context *ctx) {
    // The stack holds a reference to the same object the script sees, so the properties stay after
    // the final pop.
    duk_get_global_string(ctx, "mgraphics");
    // The fixed count pads missing arguments with undefined, so the number conversions always find
    // a value at each index, NaN at worst.
    duk_push_c_function(ctx, mgPatternCreateLinear, 4);
    duk_put_prop_string(ctx, -2, "pattern_create_linear");
    duk_push_c_function(ctx, mgPatternCreateRadial, 6);
    duk_put_prop_string(ctx, -2, "pattern_create_radial");
    duk_push_c_function(ctx, mgSetSource, 1);
    duk_put_prop_string(ctx, -2, "set_source");
    duk_pop(ctx);
}

} // namespace maxhost_tool
