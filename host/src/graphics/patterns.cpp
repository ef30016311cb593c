// Patterns: solid colours, surfaces, linear and radial gradients, with their extend and
// matrix; the sources a context fills and strokes with.
#include "graphics/graphics_record.h"

#include <new>

namespace {

// Creates cairo patterns and hands them out in counted wrappers that callers configure and later
// release. Every creation function passes its new pattern through wrap, which takes over cairo's
// reference and turns a failure into null. Matrix edits share changeMatrix, which reads the
// current matrix, alters a copy and stores it only if it can be inverted. References are counted
// in the wrapper, so the single cairo reference it holds is dropped when that count runs out.
t_jpattern *wrap(cairo_pattern_t *p) {
    // Cairo signals a failed creation with a pattern in error, not with null, so the status has to
    // be read.
    if (!p || cairo_pattern_status(p) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(p);
        return nullptr;
    }
    auto *pattern = new (std::nothrow) t_jpattern;
    if (!pattern) {
        // The reference was handed over by the caller, who has no other pointer to it, so it must
        // be released here.
        cairo_pattern_destroy(p);
        return nullptr;
    }
    pattern->pattern = p;
    return pattern;
}

// The cast needs t_jmatrix to have the same layout as cairo_matrix_t; a change to either breaks
// every matrix call here.
cairo_matrix_t *asCairo(t_jmatrix *m) {
    return reinterpret_cast<cairo_matrix_t *>(m);
}

// Applies a change to the pattern's matrix, as long as the result can be inverted (cairo
// refuses any other and puts the pattern in error).
template <typename Change>
void changeMatrix(t_jpattern *pattern, Change change) {
    if (!pattern || !pattern->pattern)
        return;
    cairo_matrix_t m;
    cairo_pattern_get_matrix(pattern->pattern, &m);
    change(m);
    // cairo_matrix_invert overwrites its argument, so the test runs on a copy. A scale by 0 fails
    // it, and the pattern keeps its former matrix.
    cairo_matrix_t check = m;
    if (cairo_matrix_invert(&check) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(pattern->pattern, &m);
}

} // namespace

extern "C" {

t_jpattern *jgraphics_pattern_create_rgba(double red, double green, double blue, double alpha) {
    return wrap(cairo_pattern_create_rgba(red, green, blue, alpha));
}

t_jpattern *jgraphics_pattern_create_for_surface(t_jsurface *surface) {
    if (!surface || !surface->surface)
        return nullptr;
    // Cairo takes its own reference to the surface, so the caller may release its one while the
    // pattern lives. Pixels are shared, not copied.
    return wrap(cairo_pattern_create_for_surface(surface->surface));
}

t_jpattern *jgraphics_pattern_create_linear(double x0, double y0, double x1, double y1) {
    return wrap(cairo_pattern_create_linear(x0, y0, x1, y1));
}

t_jpattern *jgraphics_pattern_create_radial(double cx0, double cy0, double radius0, double cx1,
                                            double cy1, double radius1) {
    return wrap(cairo_pattern_create_radial(cx0, cy0, radius0, cx1, cy1, radius1));
}

// Meant for gradients: cairo puts a solid or surface pattern in error. Stops at the same offset
// keep the order they were added in, which gives a sharp edge.
void jgraphics_pattern_add_color_stop_rgba(t_jpattern *pattern, double offset, double red,
                                           double green, double blue, double alpha) {
    if (pattern && pattern->pattern)
        cairo_pattern_add_color_stop_rgba(pattern->pattern, offset, red, green, blue, alpha);
}

// Returns the same pointer, not a copy, so changes show through every holder. Each reference needs
// its own destroy.
t_jpattern *jgraphics_pattern_reference(t_jpattern *pattern) {
    if (pattern)
        ++pattern->refcount;
    return pattern;
}

void jgraphics_pattern_destroy(t_jpattern *pattern) {
    // With a count of 2, the first destroy leaves 1 and returns; the second reaches 0 and frees
    // the wrapper.
    if (!pattern || --pattern->refcount > 0)
        return;
    cairo_pattern_destroy(pattern->pattern);
    delete pattern;
}

t_jgraphics_pattern_type jgraphics_pattern_get_type(t_jpattern *pattern) {
    if (!pattern || !pattern->pattern)
        return JGRAPHICS_PATTERN_TYPE_SOLID;
    switch (cairo_pattern_get_type(pattern->pattern)) {
    case CAIRO_PATTERN_TYPE_SURFACE: return JGRAPHICS_PATTERN_TYPE_SURFACE;
    case CAIRO_PATTERN_TYPE_LINEAR: return JGRAPHICS_PATTERN_TYPE_LINEAR;
    case CAIRO_PATTERN_TYPE_RADIAL: return JGRAPHICS_PATTERN_TYPE_RADIAL;
    // Any other cairo kind, such as a mesh, is reported as solid too.
    default: return JGRAPHICS_PATTERN_TYPE_SOLID;
    }
}

void jgraphics_pattern_set_extend(t_jpattern *pattern, t_jgraphics_extend extend) {
    if (!pattern || !pattern->pattern)
        return;
    // Values not listed below fall back to no extension.
    cairo_extend_t e = CAIRO_EXTEND_NONE;
    switch (extend) {
    case JGRAPHICS_EXTEND_REPEAT: e = CAIRO_EXTEND_REPEAT; break;
    case JGRAPHICS_EXTEND_REFLECT: e = CAIRO_EXTEND_REFLECT; break;
    case JGRAPHICS_EXTEND_PAD: e = CAIRO_EXTEND_PAD; break;
    default: break;
    }
    cairo_pattern_set_extend(pattern->pattern, e);
}

t_jgraphics_extend jgraphics_pattern_get_extend(t_jpattern *pattern) {
    if (!pattern || !pattern->pattern)
        return JGRAPHICS_EXTEND_NONE;
    switch (cairo_pattern_get_extend(pattern->pattern)) {
    case CAIRO_EXTEND_REPEAT: return JGRAPHICS_EXTEND_REPEAT;
    case CAIRO_EXTEND_REFLECT: return JGRAPHICS_EXTEND_REFLECT;
    case CAIRO_EXTEND_PAD: return JGRAPHICS_EXTEND_PAD;
    default: return JGRAPHICS_EXTEND_NONE;
    }
}

void jgraphics_pattern_set_matrix(t_jpattern *pattern, const t_jmatrix *matrix) {
    if (matrix)
        changeMatrix(pattern, [matrix](cairo_matrix_t &m) {
            m = *reinterpret_cast<const cairo_matrix_t *>(matrix);
        });
}

// A matrix passed in is filled even without a pattern, with the identity, so the caller never
// reads unset values.
void jgraphics_pattern_get_matrix(t_jpattern *pattern, t_jmatrix *matrix) {
    if (!matrix)
        return;
    if (pattern && pattern->pattern)
        cairo_pattern_get_matrix(pattern->pattern, asCairo(matrix));
    else
        cairo_matrix_init_identity(asCairo(matrix));
}

// A pattern's matrix maps user space to pattern space, so a translation by 10 shifts the picture
// by -10. The new step applies before the existing matrix: on a scale of 2, x = 1 becomes (1 + 10)
// * 2 = 22.
void jgraphics_pattern_translate(t_jpattern *pattern, double tx, double ty) {
    changeMatrix(pattern, [=](cairo_matrix_t &m) { cairo_matrix_translate(&m, tx, ty); });
}

// For the same reason, a factor of 2 draws the picture at half size.
void jgraphics_pattern_scale(t_jpattern *pattern, double sx, double sy) {
    changeMatrix(pattern, [=](cairo_matrix_t &m) { cairo_matrix_scale(&m, sx, sy); });
}

void jgraphics_pattern_rotate(t_jpattern *pattern, double angle) {
    changeMatrix(pattern, [=](cairo_matrix_t &m) { cairo_matrix_rotate(&m, angle); });
}

void jgraphics_pattern_transform(t_jpattern *pattern, const t_jmatrix *matrix) {
    if (matrix)
        changeMatrix(pattern, [matrix](cairo_matrix_t &m) {
            // The first operand applies first, so the given matrix acts before the current one,
            // the same order as translate, scale and rotate. Cairo allows the result to be one of
            // the operands.
            cairo_matrix_multiply(&m, reinterpret_cast<const cairo_matrix_t *>(matrix), &m);
        });
}

void jgraphics_pattern_identity_matrix(t_jpattern *pattern) {
    changeMatrix(pattern, [](cairo_matrix_t &m) { cairo_matrix_init_identity(&m); });
}

t_jsurface *jgraphics_pattern_get_surface(t_jpattern *pattern) {
    cairo_surface_t *s = nullptr;
    // Cairo returns an error status for a pattern that is not made from a surface, and the result
    // is then null.
    if (!pattern || !pattern->pattern ||
        cairo_pattern_get_surface(pattern->pattern, &s) != CAIRO_STATUS_SUCCESS || !s)
        return nullptr;
    // cairo_pattern_get_surface only lends its surface, so a reference is added for the new
    // wrapper to hold.
    return maxhost::wrapSurface(cairo_surface_reference(s));
}

} // extern "C"
