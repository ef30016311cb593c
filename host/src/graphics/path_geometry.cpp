// The geometry of paths cairo does not give: a stroke's outline as a path, the nearest point of
// a path, whether a path crosses a line, corners rounded; and two shapes of the platform's
// editor, the speech bubble and a rectangle filled with diagonal lines.
#include "graphics/flat_paths.h"
#include "graphics/graphics_record.h"

#include "jgraphics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

// Not M_PI: the C library of every platform need not define it (mingw-w64's does not by default).
constexpr double kPi = 3.14159265358979323846;

struct Point {
    double x, y;
};

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// The path flattened into polylines, one per subpath, each with whether it was closed.
std::vector<Polyline> polylinesOf(const cairo_path_t *path) {
    std::vector<Polyline> lines;
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t *cr = cairo_create(s);
    cairo_append_path(cr, path);
    cairo_path_t *flat = cairo_copy_path_flat(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    if (flat && flat->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
            const cairo_path_data_t *d = &flat->data[i];
            switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                lines.emplace_back();
                lines.back().points.push_back({d[1].point.x, d[1].point.y});
                break;
            case CAIRO_PATH_LINE_TO:
                if (lines.empty())
                    lines.emplace_back();
                lines.back().points.push_back({d[1].point.x, d[1].point.y});
                break;
            case CAIRO_PATH_CLOSE_PATH:
                if (!lines.empty()) {
                    lines.back().closed = true;
                    // cairo starts the next subpath where this one started
                    const Point start = lines.back().points.front();
                    lines.emplace_back();
                    lines.back().points.push_back(start);
                }
                break;
            case CAIRO_PATH_CURVE_TO: break; // a flattened path has none
            }
        }
    }
    cairo_path_destroy(flat);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const Polyline &l) { return l.points.size() < 2 && !l.closed; }),
                lines.end());
    return lines;
}

// Counter-clockwise pieces, so that a fill with the nonzero rule is their union.
void addPolygon(cairo_t *cr, std::vector<Point> pts) {
    if (pts.size() < 3)
        return;
    double area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point &a = pts[i], &b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0)
        std::reverse(pts.begin(), pts.end());
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void addDisc(cairo_t *cr, Point c, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi); // the same way round as the pieces
    cairo_close_path(cr);
}

bool segmentsCross(Point a, Point b, Point c, Point d) {
    auto cross = [](Point o, Point p, Point q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    auto onSegment = [](Point p, Point q, Point r) { // r on pq, given they are collinear
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) &&
               std::min(p.y, q.y) <= r.y && r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

long pathCrossesLine(const cairo_path_t *path, Point a, Point b) {
    long crosses = 0;
    maxhost::walkFlattened(path, [&](double x0, double y0, double x1, double y1) {
        crosses = segmentsCross({x0, y0}, {x1, y1}, a, b) ? 1 : 0;
        return crosses == 0;
    });
    return crosses;
}

t_jpath *pathFrom(cairo_t *cr) {
    cairo_path_t *p = cairo_copy_path(cr);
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

} // namespace

extern "C" {

// The outline as pieces that overlap: a quadrilateral along each line of the flattened path, a
// piece at each corner for the join (a disc, the bevel's triangle, or the miter's point up to
// cairo's miter limit of 10) and at each open end for the cap; filled with the nonzero rule
// (the default) they cover what the stroke covers.
t_jpath *jgraphics_path_createstroked(t_jpath *p, double thickness, t_jgraphics_line_join join,
                                      t_jgraphics_line_cap cap) {
    if (!p || !p->path || thickness <= 0)
        return nullptr;
    std::vector<Polyline> lines;
    try {
        lines = polylinesOf(p->path);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    const double h = thickness / 2;
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t *cr = cairo_create(s);
    try {
        for (Polyline &l : lines) {
            std::vector<Point> &pts = l.points;
            if (l.closed && pts.size() > 1 && pts.front().x == pts.back().x &&
                pts.front().y == pts.back().y)
                pts.pop_back();
            const std::size_t n = pts.size();
            const std::size_t segments = l.closed ? n : n - 1;
            auto normal = [&](std::size_t i) { // of the segment from point i to the next
                const Point a = pts[i], b = pts[(i + 1) % n];
                const double len = std::hypot(b.x - a.x, b.y - a.y);
                return len > 0 ? Point{-(b.y - a.y) / len * h, (b.x - a.x) / len * h} : Point{0, 0};
            };
            for (std::size_t i = 0; i < segments; ++i) {
                Point a = pts[i], b = pts[(i + 1) % n];
                const Point nm = normal(i);
                if (nm.x == 0 && nm.y == 0)
                    continue;
                if (!l.closed && cap == JGRAPHICS_LINE_CAP_SQUARE) {
                    const Point along = {nm.y, -nm.x}; // h along the segment
                    if (i == 0)
                        a = {a.x - along.x, a.y - along.y};
                    if (i + 1 == segments)
                        b = {b.x + along.x, b.y + along.y};
                }
                addPolygon(cr, {{a.x + nm.x, a.y + nm.y},
                                {b.x + nm.x, b.y + nm.y},
                                {b.x - nm.x, b.y - nm.y},
                                {a.x - nm.x, a.y - nm.y}});
            }
            // Joins at the corners between two segments.
            for (std::size_t i = l.closed ? 0 : 1; i < (l.closed ? n : n - 1); ++i) {
                const std::size_t before = (i + n - 1) % n;
                const Point c = pts[i], n0 = normal(before), n1 = normal(i);
                if (join == JGRAPHICS_LINE_JOIN_ROUND) {
                    addDisc(cr, c, h);
                    continue;
                }
                const double turn = n0.x * n1.y - n0.y * n1.x;
                if (turn == 0)
                    continue;
                // The outer side of the corner.
                const double side = turn > 0 ? -1 : 1;
                const Point o0 = {c.x + side * n0.x, c.y + side * n0.y},
                            o1 = {c.x + side * n1.x, c.y + side * n1.y};
                std::vector<Point> piece = {c, o0, o1};
                if (join == JGRAPHICS_LINE_JOIN_MITER) {
                    const Point mid = {(n0.x + n1.x) / 2, (n0.y + n1.y) / 2};
                    const double m2 = mid.x * mid.x + mid.y * mid.y;
                    const double miterLength = m2 > 0 ? h * h / std::sqrt(m2) : 0;
                    if (m2 > 0 && 2 * miterLength / thickness <= 10) {
                        const double k = h * h / m2;
                        piece = {c, o0, {c.x + side * mid.x * k, c.y + side * mid.y * k}, o1};
                    }
                }
                addPolygon(cr, piece);
            }
            if (!l.closed && cap == JGRAPHICS_LINE_CAP_ROUND) {
                addDisc(cr, pts.front(), h);
                addDisc(cr, pts.back(), h);
            }
        }
    } catch (const std::bad_alloc &) {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return nullptr;
    }
    t_jpath *stroked = pathFrom(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return stroked;
}

// The distance along the path to the nearest point of its flattened lines; a path with no line
// answers its start (0 0 when it is empty) and 0.
double jgraphics_path_getnearestpoint(t_jpath *path, double x, double y, double *path_x,
                                      double *path_y) {
    double best = std::numeric_limits<double>::infinity(), bestAlong = 0, walked = 0;
    Point nearest = {0, 0};
    bool any = false;
    if (path && path->path)
        maxhost::walkFlattened(path->path, [&](double x0, double y0, double x1, double y1) {
            const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
            const double t =
                len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0., 1.) : 0.;
            const Point p = {x0 + t * dx, y0 + t * dy};
            const double d = std::hypot(x - p.x, y - p.y);
            if (!any || d < best) {
                best = d;
                nearest = p;
                bestAlong = walked + t * std::sqrt(len2);
                any = true;
            }
            walked += std::sqrt(len2);
            return true;
        });
    if (path_x)
        *path_x = nearest.x;
    if (path_y)
        *path_y = nearest.y;
    return bestAlong;
}

// The line is the segment between its two points.
long jgraphics_path_intersectsline(t_jpath *path, double x1, double y1, double x2, double y2) {
    return path && path->path ? pathCrossesLine(path->path, {x1, y1}, {x2, y2}) : 0;
}

int jgraphics_path_intersects_line(t_jgraphics *g, double x1, double y1, double x2, double y2) {
    if (!g)
        return 0;
    cairo_path_t *p = cairo_copy_path(g->cr);
    const long crosses =
        p && p->status == CAIRO_STATUS_SUCCESS ? pathCrossesLine(p, {x1, y1}, {x2, y2}) : 0;
    cairo_path_destroy(p);
    return static_cast<int>(crosses);
}

// The context's path made again with each corner between two straight lines replaced by a
// curve from cornerRadius before it to cornerRadius after it (at most half of either line);
// curves are kept as they are. The path replaced is gone from the context.
void jgraphics_path_roundcorners(t_jgraphics *g, double cornerRadius) {
    if (!g || cornerRadius <= 0)
        return;
    cairo_t *cr = g->cr;
    cairo_path_t *p = cairo_copy_path(cr);
    if (!p || p->status != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(p);
        return;
    }
    // Subpaths of lines only are rounded; one with a curve is put back as it was.
    struct Sub {
        std::vector<Point> pts;
        bool closed = false, curved = false;
        int first = 0, end = 0; // its data in p
    };
    std::vector<Sub> subs;
    try {
        for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
            const cairo_path_data_t *d = &p->data[i];
            if (d->header.type == CAIRO_PATH_MOVE_TO || subs.empty() || subs.back().closed) {
                const Point start = d->header.type == CAIRO_PATH_MOVE_TO || subs.empty()
                                        ? Point{d[1].point.x, d[1].point.y}
                                        : subs.back().pts.front();
                subs.emplace_back();
                subs.back().first = i;
                subs.back().pts.push_back(start);
                if (d->header.type == CAIRO_PATH_MOVE_TO) {
                    subs.back().end = i + d->header.length;
                    continue;
                }
            }
            Sub &sub = subs.back();
            sub.end = i + d->header.length;
            if (d->header.type == CAIRO_PATH_LINE_TO)
                sub.pts.push_back({d[1].point.x, d[1].point.y});
            else if (d->header.type == CAIRO_PATH_CURVE_TO)
                sub.curved = true;
            else if (d->header.type == CAIRO_PATH_CLOSE_PATH)
                sub.closed = true;
        }
    } catch (const std::bad_alloc &) {
        cairo_path_destroy(p);
        return;
    }
    cairo_new_path(cr);
    for (Sub &sub : subs) {
        std::vector<Point> &pts = sub.pts;
        if (sub.closed && pts.size() > 1 && pts.front().x == pts.back().x &&
            pts.front().y == pts.back().y)
            pts.pop_back();
        const std::size_t n = pts.size();
        if (sub.curved || n < 3) {
            cairo_path_t part = {CAIRO_STATUS_SUCCESS, p->data + sub.first, sub.end - sub.first};
            cairo_append_path(cr, &part);
            continue;
        }
        auto toward = [&](Point from, Point to) {
            const double len = std::hypot(to.x - from.x, to.y - from.y);
            const double r = std::min(cornerRadius, len / 2);
            return len > 0 ? Point{from.x + (to.x - from.x) * r / len,
                                   from.y + (to.y - from.y) * r / len}
                           : from;
        };
        // A corner at c, between the lines from a and to b: a line to just before it, a curve
        // (a quadratic one with c as its control point, written as a cubic) to just after it.
        auto corner = [&](Point a, Point c, Point b, bool first) {
            const Point in = toward(c, a), out = toward(c, b);
            if (first)
                cairo_move_to(cr, in.x, in.y);
            else
                cairo_line_to(cr, in.x, in.y);
            cairo_curve_to(cr, in.x + 2. / 3 * (c.x - in.x), in.y + 2. / 3 * (c.y - in.y),
                           out.x + 2. / 3 * (c.x - out.x), out.y + 2. / 3 * (c.y - out.y), out.x,
                           out.y);
        };
        if (sub.closed) {
            for (std::size_t i = 0; i < n; ++i)
                corner(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], i == 0);
            cairo_close_path(cr);
        } else {
            cairo_move_to(cr, pts[0].x, pts[0].y);
            for (std::size_t i = 1; i + 1 < n; ++i)
                corner(pts[i - 1], pts[i], pts[i + 1], false);
            cairo_line_to(cr, pts[n - 1].x, pts[n - 1].y);
        }
    }
    cairo_path_destroy(p);
}

// A rounded rectangle with an arrow from one side to the tip, as one closed path going
// clockwise. The arrow's base is arrowwidth wide, centred at arrowedgeprop (0 to 1) along the
// side (top and bottom from the left, left and right from the top), kept on the side's straight
// part.
void jgraphics_bubble(t_jgraphics *g, double bodyx, double bodyy, double bodywidth,
                      double bodyheight, double cornersize, double arrowtipx, double arrowtipy,
                      t_jgraphics_bubble_side whichside, double arrowedgeprop, double arrowwidth) {
    if (!g || bodywidth <= 0 || bodyheight <= 0)
        return;
    cairo_t *cr = g->cr;
    const double r = std::clamp(cornersize, 0., std::min(bodywidth, bodyheight) / 2);
    const double l = bodyx, t = bodyy, rt = bodyx + bodywidth, b = bodyy + bodyheight;
    const double prop = std::clamp(arrowedgeprop, 0., 1.);
    // The arrow's base on a side running from s0 to s1 (its straight part).
    auto arrow = [&](t_jgraphics_bubble_side side, Point s0, Point s1) {
        if (side != whichside || arrowwidth <= 0)
            return;
        const double len = std::hypot(s1.x - s0.x, s1.y - s0.y);
        if (len <= 0)
            return;
        const double w = std::min(arrowwidth, len) / 2;
        const bool backwards = side == JGRAPHICS_BUBBLE_SIDE_BOTTOM ||
                               side == JGRAPHICS_BUBBLE_SIDE_LEFT; // walked right to left, up
        const double centre = std::clamp((backwards ? 1 - prop : prop) * len, w, len - w);
        const Point u = {(s1.x - s0.x) / len, (s1.y - s0.y) / len};
        cairo_line_to(cr, s0.x + u.x * (centre - w), s0.y + u.y * (centre - w));
        cairo_line_to(cr, arrowtipx, arrowtipy);
        cairo_line_to(cr, s0.x + u.x * (centre + w), s0.y + u.y * (centre + w));
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, l + r, t);
    arrow(JGRAPHICS_BUBBLE_SIDE_TOP, {l + r, t}, {rt - r, t});
    cairo_arc(cr, rt - r, t + r, r, -kPi / 2, 0);
    arrow(JGRAPHICS_BUBBLE_SIDE_RIGHT, {rt, t + r}, {rt, b - r});
    cairo_arc(cr, rt - r, b - r, r, 0, kPi / 2);
    arrow(JGRAPHICS_BUBBLE_SIDE_BOTTOM, {rt - r, b}, {l + r, b});
    cairo_arc(cr, l + r, b - r, r, kPi / 2, kPi);
    arrow(JGRAPHICS_BUBBLE_SIDE_LEFT, {l, b - r}, {l, t + r});
    cairo_arc(cr, l + r, t + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Lines one pixel wide rising from left to right, `pixels` apart, in the current source, inside
// the rectangle; the context's path and clip are as they were after.
void jgraphics_diagonal_line_fill(t_jgraphics *g, double pixels, double x, double y, double width,
                                  double height) {
    if (!g || pixels <= 0 || width <= 0 || height <= 0)
        return;
    cairo_t *cr = g->cr;
    cairo_path_t *kept = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    for (double o = -height; o < width; o += pixels) {
        cairo_move_to(cr, x + o, y + height);
        cairo_line_to(cr, x + o + height, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    if (kept && kept->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(cr, kept);
    cairo_path_destroy(kept);
}

} // extern "C"
