// Plane geometry on points, lines and rectangles, as UI objects test where a click landed.
#include "graphics/graphics_record.h"

#include <cmath>

extern "C" {

// Answers hit-test questions on plain coordinates, with y growing downwards and no state kept
// between calls. The rounded-rectangle test starts from the plain rectangle test, and the
// line-against-rectangle test runs the segment crossing on the four edges and keeps the hit
// nearest the line's first point. Crossing points are written through optional pointers, and only
// on a hit.
int jgraphics_round(double d) {
    return static_cast<int>(std::lround(d));
}

// Left and top edges count as inside, right and bottom do not, so a point on the edge two
// neighbours share lands in one of them: with x 0 and width 10, 0 is in and 10 is out.
int jgraphics_ptinrect(t_pt pt, t_rect rect) {
    return pt.x >= rect.x && pt.x < rect.x + rect.width && pt.y >= rect.y &&
                   pt.y < rect.y + rect.height
               ? 1
               : 0;
}

// Where the two segments cross: 1 with the point, 0 when they do not (parallel lines never).
int jgraphics_lines_intersect(double l1x1, double l1y1, double l1x2, double l1y2, double l2x1,
                              double l2y1, double l2x2, double l2y2, double *ix, double *iy) {
    const double d1x = l1x2 - l1x1, d1y = l1y2 - l1y1;
    const double d2x = l2x2 - l2x1, d2y = l2y2 - l2y1;
    const double den = d1x * d2y - d1y * d2x;
    // Zero also when either segment has no length, and for segments lying on top of each other.
    if (den == 0)
        return 0;
    // t and u are the crossing's fractions along the first and second segment, so both must be
    // within 0 to 1. For (0,0)-(10,0) and (4,-2)-(4,2), den is 40, t is 0.4 and u is 0.5, giving
    // (4,0).
    const double t = ((l2x1 - l1x1) * d2y - (l2y1 - l1y1) * d2x) / den;
    const double u = ((l2x1 - l1x1) * d1y - (l2y1 - l1y1) * d1x) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return 0;
    if (ix)
        *ix = l1x1 + t * d1x;
    if (iy)
        *iy = l1y1 + t * d1y;
    return 1;
}

int jgraphics_line_intersects_rect(double linex1, double liney1, double linex2, double liney2,
                                   t_rect r, double *ix, double *iy) {
    // Only the outline is tested, so a segment wholly inside the rectangle answers 0.
    const double edges[4][4] = {{r.x, r.y, r.x + r.width, r.y},
                                {r.x + r.width, r.y, r.x + r.width, r.y + r.height},
                                {r.x, r.y + r.height, r.x + r.width, r.y + r.height},
                                {r.x, r.y, r.x, r.y + r.height}};
    bool found = false;
    double bestX = 0, bestY = 0, best = 0;
    for (const auto &e : edges) {
        double x = 0, y = 0;
        if (!jgraphics_lines_intersect(linex1, liney1, linex2, liney2, e[0], e[1], e[2], e[3], &x,
                                       &y))
            continue;
        const double d = (x - linex1) * (x - linex1) + (y - liney1) * (y - liney1);
        // Squared distances order the same way as distances, and on a tie, as at a corner, the
        // earlier edge stays.
        if (!found || d < best) {
            found = true;
            best = d;
            bestX = x;
            bestY = y;
        }
    }
    if (found && ix)
        *ix = bestX;
    if (found && iy)
        *iy = bestY;
    return found ? 1 : 0;
}

// Above on the screen: a smaller y than the line's at the point's x.
int jgraphics_ptaboveline(t_pt pt, double lx1, double ly1, double lx2, double ly2) {
    if (lx1 == lx2)
        return pt.x < lx1 ? 1 : 0; // a vertical line: "above" is its left
    // The line is extended past both its points, so pt.x need not lie between them.
    const double y = ly1 + (ly2 - ly1) * (pt.x - lx1) / (lx2 - lx1);
    return pt.y < y ? 1 : 0;
}

int jgraphics_points_on_same_side_of_line(t_pt a, t_pt b, double lx1, double ly1, double lx2,
                                          double ly2) {
    // The sign of the cross product tells the side; a point exactly on the line gives 0 and is
    // grouped with the positive side.
    const double sa = (lx2 - lx1) * (a.y - ly1) - (ly2 - ly1) * (a.x - lx1);
    const double sb = (lx2 - lx1) * (b.y - ly1) - (ly2 - ly1) * (b.x - lx1);
    return (sa >= 0) == (sb >= 0) ? 1 : 0;
}

// Inside the rectangle and, in a corner, inside the corner's quarter ellipse.
int jgraphics_ptinroundedrect(t_pt pt, t_rect rect, double ovalwidth, double ovalheight) {
    if (!jgraphics_ptinrect(pt, rect))
        return 0;
    const double rx = std::fmin(ovalwidth / 2, rect.width / 2);
    const double ry = std::fmin(ovalheight / 2, rect.height / 2);
    if (rx <= 0 || ry <= 0)
        return 1;
    // The nearest corner centre, or the point itself between the corners, where the offset becomes
    // 0. With a 100 by 50 rectangle at 0,0 and an oval of 20 by 20, point (1,1) gets centre
    // (10,10) and 0.81 + 0.81 = 1.62, so it is outside.
    const double cx = pt.x < rect.x + rx                ? rect.x + rx
                      : pt.x > rect.x + rect.width - rx ? rect.x + rect.width - rx
                                                        : pt.x;
    const double cy = pt.y < rect.y + ry                 ? rect.y + ry
                      : pt.y > rect.y + rect.height - ry ? rect.y + rect.height - ry
                                                         : pt.y;
    const double dx = (pt.x - cx) / rx, dy = (pt.y - cy) / ry;
    return dx * dx + dy * dy <= 1 ? 1 : 0;
}

long jgraphics_rectintersectsrect(t_rect *r1, t_rect *r2) {
    if (!r1 || !r2)
        return 0;
    // Strict comparisons: rectangles that merely share an edge do not intersect.
    return r1->x < r2->x + r2->width && r2->x < r1->x + r1->width && r1->y < r2->y + r2->height &&
                   r2->y < r1->y + r1->height
               ? 1
               : 0;
}

long jgraphics_rectcontainsrect(t_rect *outer, t_rect *inner) {
    if (!outer || !inner)
        return 0;
    // Shared edges are allowed here, so a rectangle contains itself.
    return inner->x >= outer->x && inner->y >= outer->y &&
                   inner->x + inner->width <= outer->x + outer->width &&
                   inner->y + inner->height <= outer->y + outer->height
               ? 1
               : 0;
}

} // extern "C"
