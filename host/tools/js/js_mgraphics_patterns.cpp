// mgraphics' gradients: pattern_create_linear(X1, Y1, X2, Y2) and
// pattern_create_radial(CX1, CY1, R1, CX2, CY2, R2) make a pattern whose add_color_stop_rgba
// (OFFSET, R, G, B, A) adds a colour; set_source(PATTERN) paints with it. A pattern lives as
// long as the script holds it, and may be made outside paint().
#include <cairo.h>

#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"
#include "js/jsui_canvas.h"

namespace maxhost_tool {

namespace {

constexpr const char *kPatternClassKey = "Pattern";
constexpr const char *kPatternProperty = MAXHOST_JS_HIDDEN("pattern");

cairo_pattern_t *patternAt(duk_context *ctx, duk_idx_t idx) {
    if (!isInstanceOf(ctx, idx, kPatternClassKey))
        return nullptr;
    duk_get_prop_string(ctx, idx, kPatternProperty);
    auto *p = static_cast<cairo_pattern_t *>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    return p;
}

duk_ret_t patternAddColorStop(duk_context *ctx) {
    duk_push_this(ctx);
    cairo_pattern_t *p = patternAt(ctx, -1);
    duk_pop(ctx);
    if (!p)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                "add_color_stop_rgba called on no pattern");
    const double alpha = duk_is_number(ctx, 4) ? duk_get_number(ctx, 4) : 1;
    cairo_pattern_add_color_stop_rgba(p, duk_to_number(ctx, 0), duk_to_number(ctx, 1),
                                      duk_to_number(ctx, 2), duk_to_number(ctx, 3), alpha);
    return 0;
}

duk_ret_t patternFinalize(duk_context *ctx) {
    if (cairo_pattern_t *p = patternAt(ctx, 0))
        cairo_pattern_destroy(p);
    return 0;
}

duk_ret_t pushPattern(duk_context *ctx, cairo_pattern_t *p) {
    if (cairo_pattern_status(p) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(p);
        return MAXHOST_JS_THROW(ctx, DUK_ERR_RANGE_ERROR, "mgraphics: no pattern could be made");
    }
    duk_push_object(ctx);
    markInstance(ctx, -1, kPatternClassKey);
    duk_push_pointer(ctx, p);
    duk_put_prop_string(ctx, -2, kPatternProperty);
    duk_push_c_function(ctx, patternAddColorStop, DUK_VARARGS);
    duk_put_prop_string(ctx, -2, "add_color_stop_rgba");
    duk_push_c_function(ctx, patternFinalize, 1);
    duk_set_finalizer(ctx, -2);
    return 1;
}

duk_ret_t mgPatternCreateLinear(duk_context *ctx) {
    return pushPattern(ctx,
                       cairo_pattern_create_linear(duk_to_number(ctx, 0), duk_to_number(ctx, 1),
                                                   duk_to_number(ctx, 2), duk_to_number(ctx, 3)));
}

duk_ret_t mgPatternCreateRadial(duk_context *ctx) {
    return pushPattern(ctx,
                       cairo_pattern_create_radial(duk_to_number(ctx, 0), duk_to_number(ctx, 1),
                                                   duk_to_number(ctx, 2), duk_to_number(ctx, 3),
                                                   duk_to_number(ctx, 4), duk_to_number(ctx, 5)));
}

duk_ret_t mgSetSource(duk_context *ctx) {
    JsInstance &js = JsInstance::of(ctx);
    cairo_t *cr = js.canvas ? js.canvas->context() : nullptr;
    if (!cr)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR,
                                "mgraphics.set_source: draw only inside paint()");
    cairo_pattern_t *p = patternAt(ctx, 0);
    if (!p)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR,
                                "mgraphics.set_source needs a pattern (pattern_create_linear)");
    cairo_set_source(cr, p);
    return 0;
}

} // namespace

void installMgraphicsPatterns(duk_context *ctx) {
    duk_get_global_string(ctx, "mgraphics");
    duk_push_c_function(ctx, mgPatternCreateLinear, 4);
    duk_put_prop_string(ctx, -2, "pattern_create_linear");
    duk_push_c_function(ctx, mgPatternCreateRadial, 6);
    duk_put_prop_string(ctx, -2, "pattern_create_radial");
    duk_push_c_function(ctx, mgSetSource, 1);
    duk_put_prop_string(ctx, -2, "set_source");
    duk_pop(ctx);
}

} // namespace maxhost_tool
