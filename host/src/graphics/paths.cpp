// Paths: built on a context (lines, curves, arcs, rectangles, ovals, rounded rectangles),
// copied out, appended again, asked what they hold.
#include "graphics/flat_paths.h"
#include "graphics/graphics_record.h"

#include "ext_sysmem.h"

#include <algorithm>
#include <cmath>
#include <new>

extern "C" {

// Builds the current path of a cairo context and turns it into detached copies that can be
// measured, hit-tested, listed or appended again. Drawing calls go to cairo once the context is
// known not to be null, and shapes with elliptical parts are put together from jgraphics_ovalarc.
// jgraphics_copy_path starts the other half: it hands out a heap object that the query functions
// read and jgraphics_path_destroy releases. Length and point-along-path walk the same flattened
// segments, so a distance measured by one can be used in the other.
void jgraphics_new_path(t_jgraphics *g) {
    if (g)
        cairo_new_path(g->cr);
}

t_jpath *jgraphics_copy_path(t_jgraphics *g) {
    if (!g)
        return nullptr;
    cairo_path_t *p = cairo_copy_path(g->cr);
    // Cairo reports a failed copy through the status of the path it returns, so testing for null
    // is not enough. cairo_path_destroy accepts null and cairo's own error path.
    if (!p || p->status != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(p);
        return nullptr;
    }
    auto *path = new (std::nothrow) t_jpath;
    if (!path) {
        cairo_path_destroy(p);
        return nullptr;
    }
    path->path = p;
    return path;
}

// Copies have no reference count: one destroy frees both the cairo data and the wrapper around it.
void jgraphics_path_destroy(t_jpath *path) {
    if (!path)
        return;
    cairo_path_destroy(path->path);
    delete path;
}

// A copy holds user-space coordinates, so the matrix in force now places it, not the one in force
// when it was copied.
void jgraphics_append_path(t_jgraphics *g, t_jpath *path) {
    if (g && path && path->path)
        cairo_append_path(g->cr, path->path);
}

void jgraphics_close_path(t_jgraphics *g) {
    if (g)
        cairo_close_path(g->cr);
}

// Asked of a context of its own on a one-pixel surface: the path keeps no context.
long jgraphics_path_contains(t_jpath *path, double x, double y) {
    if (!path || !path->path)
        return 0;
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t *cr = cairo_create(s);
    cairo_append_path(cr, path->path);
    // cairo_in_fill ignores clip and surface size, so one pixel is enough. The new context has the
    // default winding rule and an identity matrix, so x and y are in the path's own coordinates,
    // and open sub-paths count as closed.
    const long inside = cairo_in_fill(cr, x, y) ? 1 : 0;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return inside;
}

double jgraphics_path_getlength(t_jpath *path) {
    double length = 0;
    if (path && path->path)
        maxhost::walkFlattened(path->path, [&](double x0, double y0, double x1, double y1) {
            length += std::hypot(x1 - x0, y1 - y0);
            return true;
        });
    return length;
}

// Walks the segments, using up the distance until it falls inside one. With (0,0)-(3,4) and
// (3,4)-(3,10), a distance of 8 spends 5 on the first and leaves 3 of the second's 6, giving
// (3,7). Negative distances count as 0, distances past the end give the last point, and a null
// path gives (0,0).
void jgraphics_path_getpointalongpath(t_jpath *path, double distancefromstart, double *x,
                                      double *y) {
    double px = 0, py = 0, left = std::max(distancefromstart, 0.);
    bool first = true;
    if (path && path->path)
        maxhost::walkFlattened(path->path, [&](double x0, double y0, double x1, double y1) {
            if (first) {
                px = x0;
                py = y0;
                first = false;
            }
            const double d = std::hypot(x1 - x0, y1 - y0);
            // The d > 0 test keeps a zero-length segment from dividing 0 by 0 when nothing is left
            // to travel.
            if (d > 0 && left <= d) {
                px = x0 + (x1 - x0) * left / d;
                py = y0 + (y1 - y0) * left / d;
                return false;
            }
            left -= d;
            px = x1;
            py = y1;
            return true;
        });
    if (x)
        *x = px;
    if (y)
        *y = py;
}

// Lists the path as it is stored, with curves kept as curves. The array comes from sysmem and
// passes to the caller; on failure or an empty path *elems is null and the result 0.
long jgraphics_path_getpathelems(t_jpath *path, t_jgraphics_path_elem **elems) {
    if (elems)
        *elems = nullptr;
    if (!path || !path->path || !elems)
        return 0;
    const cairo_path_t *p = path->path;
    long count = 0;
    // header.length counts the header and its points, so it steps to the next element. A move, a
    // line and a curve take 2, 2 and 4 entries: they start at 0, 2 and 4, num_data is 8 and count
    // is 3.
    for (int i = 0; i < p->num_data; i += p->data[i].header.length)
        ++count;
    if (count == 0)
        return 0;
    // Cleared memory leaves the coordinates an element type does not use at zero.
    auto *out = reinterpret_cast<t_jgraphics_path_elem *>(
        sysmem_newptrclear(static_cast<t_ptr_size>(count * sizeof(t_jgraphics_path_elem))));
    if (!out)
        return 0;
    long n = 0;
    for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
        const cairo_path_data_t *d = &p->data[i];
        t_jgraphics_path_elem &e = out[n++];
        // d[0] is the header, so the points are numbered from 1.
        auto point = [&](int k, float &x, float &y) {
            x = static_cast<float>(d[k].point.x);
            y = static_cast<float>(d[k].point.y);
        };
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            e.type = JGRAPHICS_PATH_STARTNEWSUBPATH;
            point(1, e.x1, e.y1);
            break;
        case CAIRO_PATH_LINE_TO:
            e.type = JGRAPHICS_PATH_LINETO;
            point(1, e.x1, e.y1);
            break;
        case CAIRO_PATH_CURVE_TO:
            e.type = JGRAPHICS_PATH_CUBICTO;
            point(1, e.x1, e.y1);
            point(2, e.x2, e.y2);
            point(3, e.x3, e.y3);
            break;
        case CAIRO_PATH_CLOSE_PATH: e.type = JGRAPHICS_PATH_CLOSEPATH; break;
        }
    }
    *elems = out;
    return count;
}

void jgraphics_get_current_point(t_jgraphics *g, double *x, double *y) {
    double a = 0, b = 0;
    if (g)
        cairo_get_current_point(g->cr, &a, &b);
    if (x)
        *x = a;
    if (y)
        *y = b;
}

void jgraphics_arc(t_jgraphics *g, double xc, double yc, double radius, double angle1,
                   double angle2) {
    // A negative radius is drawn as 0. Cairo raises angle2 by full turns until it is not below
    // angle1, so 0 to -pi/2 sweeps three quarters of a circle.
    if (g)
        cairo_arc(g->cr, xc, yc, std::max(radius, 0.), angle1, angle2);
}

void jgraphics_arc_negative(t_jgraphics *g, double xc, double yc, double radius, double angle1,
                            double angle2) {
    if (g)
        cairo_arc_negative(g->cr, xc, yc, std::max(radius, 0.), angle1, angle2);
}

// An arc of an ellipse: a circle's arc drawn through a scale, the scale undone before the
// stroke so the line keeps its width.
void jgraphics_ovalarc(t_jgraphics *g, double xc, double yc, double radiusx, double radiusy,
                       double angle1, double angle2) {
    // A zero radius would make the scale impossible to invert and put the context in error.
    if (!g || radiusx <= 0 || radiusy <= 0)
        return;
    cairo_t *cr = g->cr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The translation must come before the scale, or the centre would be scaled too. With centre
    // (10,20) and radii 4 and 2, the unit circle's (1,0) lands on (14,20) and (0,1) on (10,22).
    cairo_translate(cr, xc, yc);
    cairo_scale(cr, radiusx, radiusy);
    cairo_arc(cr, 0, 0, 1, angle1, angle2);
    // Cairo keeps points already added in device space, so restoring the matrix does not move
    // them.
    cairo_set_matrix(cr, &m);
}

// A ring's segment from angle1 to angle2: the outer arc, then the inner one back (a pie
// slice to the centre when the inner proportion is 0).
void jgraphics_piesegment(t_jgraphics *g, double xc, double yc, double radius, double angle1,
                          double angle2, double innercircleproportionalsize) {
    if (!g || radius <= 0)
        return;
    cairo_t *cr = g->cr;
    const double inner = radius * std::clamp(innercircleproportionalsize, 0., 1.);
    // Without a new sub-path, cairo would draw a line from the previous current point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, xc, yc, radius, angle1, angle2);
    // The inner arc runs backwards, so cairo's joining line goes from the outer end to the inner
    // end, and closing draws the other straight side. Radius 10 with proportion 0.5 gives an inner
    // radius of 5.
    if (inner > 0)
        cairo_arc_negative(cr, xc, yc, inner, angle2, angle1);
    else
        cairo_line_to(cr, xc, yc);
    cairo_close_path(cr);
}

void jgraphics_curve_to(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3,
                        double y3) {
    if (g)
        cairo_curve_to(g->cr, x1, y1, x2, y2, x3, y3);
}

// All three points are offsets from the current point at the start, not from one another. With no
// current point the call adds nothing.
void jgraphics_rel_curve_to(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3,
                            double y3) {
    if (g && cairo_has_current_point(g->cr))
        cairo_rel_curve_to(g->cr, x1, y1, x2, y2, x3, y3);
}

void jgraphics_line_to(t_jgraphics *g, double x, double y) {
    if (g)
        cairo_line_to(g->cr, x, y);
}

// Relative moves need a current point; without one cairo would put the context in error, so
// they start from the origin instead.
void jgraphics_rel_line_to(t_jgraphics *g, double x, double y) {
    if (!g)
        return;
    if (cairo_has_current_point(g->cr))
        cairo_rel_line_to(g->cr, x, y);
    else
        cairo_line_to(g->cr, x, y);
}

void jgraphics_move_to(t_jgraphics *g, double x, double y) {
    if (g)
        cairo_move_to(g->cr, x, y);
}

void jgraphics_rel_move_to(t_jgraphics *g, double x, double y) {
    if (!g)
        return;
    if (cairo_has_current_point(g->cr))
        cairo_rel_move_to(g->cr, x, y);
    else
        cairo_move_to(g->cr, x, y);
}

void jgraphics_rectangle(t_jgraphics *g, double x, double y, double width, double height) {
    if (g)
        cairo_rectangle(g->cr, x, y, width, height);
}

void jgraphics_oval(t_jgraphics *g, double x, double y, double width, double height) {
    if (!g || width <= 0 || height <= 0)
        return;
    cairo_new_sub_path(g->cr);
    // The box becomes a centre and half sizes: x 10 and width 20 give centre 20 and radius 10.
    jgraphics_ovalarc(g, x + width / 2, y + height / 2, width / 2, height / 2, 0, JGRAPHICS_2PI);
    cairo_close_path(g->cr);
}

void jgraphics_ellipse(t_jgraphics *g, double x, double y, double width, double height) {
    jgraphics_oval(g, x, y, width, height);
}

// Corners of quarter ellipses ovalwidth by ovalheight across, each no larger than half the
// side it sits on.
void jgraphics_rectangle_rounded(t_jgraphics *g, double x, double y, double width, double height,
                                 double ovalwidth, double ovalheight) {
    if (!g)
        return;
    // A width of 30 with ovalwidth 40 gives 15 rather than 20, so the corners meet without
    // overlapping. Negative oval sizes become 0.
    const double rx = std::clamp(ovalwidth / 2, 0., std::abs(width) / 2);
    const double ry = std::clamp(ovalheight / 2, 0., std::abs(height) / 2);
    // jgraphics_ovalarc draws nothing for a zero radius, which would lose the corners, so a plain
    // rectangle is used.
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(g->cr, x, y, width, height);
        return;
    }
    cairo_new_sub_path(g->cr);
    // Corners go top right, bottom right, bottom left, top left, with y pointing down. Cairo joins
    // each arc to the one before with a line, which makes three sides; closing the path draws the
    // top one. Changing the order would cross the edges.
    jgraphics_ovalarc(g, x + width - rx, y + ry, rx, ry, -JGRAPHICS_PIOVER2, 0);
    jgraphics_ovalarc(g, x + width - rx, y + height - ry, rx, ry, 0, JGRAPHICS_PIOVER2);
    jgraphics_ovalarc(g, x + rx, y + height - ry, rx, ry, JGRAPHICS_PIOVER2, JGRAPHICS_PI);
    jgraphics_ovalarc(g, x + rx, y + ry, rx, ry, JGRAPHICS_PI, JGRAPHICS_3PIOVER2);
    cairo_close_path(g->cr);
}

void jgraphics_triangle(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3,
                        double y3) {
    if (!g)
        return;
    cairo_move_to(g->cr, x1, y1);
    cairo_line_to(g->cr, x2, y2);
    cairo_line_to(g->cr, x3, y3);
    cairo_close_path(g->cr);
}

} // extern "C"
