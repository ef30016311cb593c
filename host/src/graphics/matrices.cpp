// Affine transforms: t_jmatrix has cairo_matrix_t's layout, so each call is cairo's on it; and
// the transform of a context.
#include "graphics/graphics_record.h"

#include <type_traits>

namespace {

// Passes affine matrix operations to cairo, first on matrices the caller holds and then on a
// context's current transform. The casts work in place, so results land directly in the caller's
// struct. Null arguments make a call do nothing, except that reading the transform of a null
// context gives the identity. Matrices without an inverse are kept away from contexts, since cairo
// would put the context in an error state that later drawing cannot leave.
static_assert(sizeof(t_jmatrix) == sizeof(cairo_matrix_t), "a t_jmatrix is a cairo matrix");

// The cast needs the same fields in the same order, not just the same size.
cairo_matrix_t *asCairo(t_jmatrix *m) {
    return reinterpret_cast<cairo_matrix_t *>(m);
}
const cairo_matrix_t *asCairo(const t_jmatrix *m) {
    return reinterpret_cast<const cairo_matrix_t *>(m);
}

} // namespace

extern "C" {

// A point maps to xx*x + xy*y + x0 and yx*x + yy*y + y0: the values 2, 0, 0, 3, 5, 7 send (1,1) to
// (7,10).
void jgraphics_matrix_init(t_jmatrix *x, double xx, double yx, double xy, double yy, double x0,
                           double y0) {
    if (x)
        cairo_matrix_init(asCairo(x), xx, yx, xy, yy, x0, y0);
}

void jgraphics_matrix_init_identity(t_jmatrix *x) {
    if (x)
        cairo_matrix_init_identity(asCairo(x));
}

void jgraphics_matrix_init_translate(t_jmatrix *x, double tx, double ty) {
    if (x)
        cairo_matrix_init_translate(asCairo(x), tx, ty);
}

void jgraphics_matrix_init_scale(t_jmatrix *x, double sx, double sy) {
    if (x)
        cairo_matrix_init_scale(asCairo(x), sx, sy);
}

void jgraphics_matrix_init_rotate(t_jmatrix *x, double radians) {
    if (x)
        cairo_matrix_init_rotate(asCairo(x), radians);
}

// The new step applies before what the matrix already does: scaled by 2 and then translated by 10,
// it sends x 1 to 22.
void jgraphics_matrix_translate(t_jmatrix *x, double tx, double ty) {
    if (x)
        cairo_matrix_translate(asCairo(x), tx, ty);
}

void jgraphics_matrix_scale(t_jmatrix *x, double sx, double sy) {
    if (x)
        cairo_matrix_scale(asCairo(x), sx, sy);
}

void jgraphics_matrix_rotate(t_jmatrix *x, double radians) {
    if (x)
        cairo_matrix_rotate(asCairo(x), radians);
}

void jgraphics_matrix_invert(t_jmatrix *x) {
    if (!x)
        return;
    // Working on a copy leaves the caller's matrix as it was when it has no inverse.
    cairo_matrix_t m = *asCairo(x);
    if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
        *asCairo(x) = m;
}

// a first, then b: a point goes through a and then through b.
void jgraphics_matrix_multiply(t_jmatrix *result, const t_jmatrix *a, const t_jmatrix *b) {
    // With a scale by 2 as a and a translation by 10 as b, x 1 goes to 12. The result may be the
    // same matrix as a or b.
    if (result && a && b)
        cairo_matrix_multiply(asCairo(result), asCairo(a), asCairo(b));
}

void jgraphics_matrix_transform_point(const t_jmatrix *matrix, double *x, double *y) {
    if (matrix && x && y)
        cairo_matrix_transform_point(asCairo(matrix), x, y);
}

void jgraphics_translate(t_jgraphics *g, double tx, double ty) {
    if (g)
        cairo_translate(g->cr, tx, ty);
}

void jgraphics_scale(t_jgraphics *g, double sx, double sy) {
    // A scale of 0 has no inverse and would put the context in error for good.
    if (g && sx != 0 && sy != 0)
        cairo_scale(g->cr, sx, sy);
}

void jgraphics_rotate(t_jgraphics *g, double angle) {
    if (g)
        cairo_rotate(g->cr, angle);
}

void jgraphics_transform(t_jgraphics *g, const t_jmatrix *matrix) {
    cairo_matrix_t m;
    if (!g || !matrix)
        return;
    // The inverted copy is only a probe; the matrix applied is the caller's own.
    m = *asCairo(matrix);
    if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
        cairo_transform(g->cr, asCairo(matrix));
}

void jgraphics_set_matrix(t_jgraphics *g, const t_jmatrix *matrix) {
    cairo_matrix_t m;
    if (!g || !matrix)
        return;
    m = *asCairo(matrix);
    // Replaces the current transform outright, where jgraphics_transform adds to it.
    if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
        cairo_set_matrix(g->cr, asCairo(matrix));
}

void jgraphics_get_matrix(t_jgraphics *g, t_jmatrix *matrix) {
    if (!matrix)
        return;
    if (g)
        cairo_get_matrix(g->cr, asCairo(matrix));
    else
        cairo_matrix_init_identity(asCairo(matrix));
}

void jgraphics_identity_matrix(t_jgraphics *g) {
    if (g)
        cairo_identity_matrix(g->cr);
}

void jgraphics_user_to_device(t_jgraphics *g, double *x, double *y) {
    if (g && x && y)
        cairo_user_to_device(g->cr, x, y);
}

// Goes through the inverse of the current transform, which is why the setters above insist on one.
void jgraphics_device_to_user(t_jgraphics *g, double *x, double *y) {
    if (g && x && y)
        cairo_device_to_user(g->cr, x, y);
}

} // extern "C"
