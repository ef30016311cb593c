// A path walked as the lines cairo flattens it into: what measuring, hit tests and the path
// geometry share.
#pragma once

#include <cairo.h>

namespace maxhost {

// Walks the path flattened into lines (on a scratch context: a path keeps none), calling
// `segment` with each line's ends until it answers false.
template <typename Segment>
inline void walkFlattened(const cairo_path_t *path, Segment segment) {
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t *cr = cairo_create(s);
    cairo_append_path(cr, path);
    cairo_path_t *flat = cairo_copy_path_flat(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    if (!flat || flat->status != CAIRO_STATUS_SUCCESS) {
        cairo_path_destroy(flat);
        return;
    }
    double startX = 0, startY = 0, x = 0, y = 0;
    bool going = true;
    for (int i = 0; going && i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t *d = &flat->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            startX = x = d[1].point.x;
            startY = y = d[1].point.y;
            break;
        case CAIRO_PATH_LINE_TO:
            going = segment(x, y, d[1].point.x, d[1].point.y);
            x = d[1].point.x;
            y = d[1].point.y;
            break;
        case CAIRO_PATH_CLOSE_PATH:
            going = segment(x, y, startX, startY);
            x = startX;
            y = startY;
            break;
        case CAIRO_PATH_CURVE_TO: break; // a flattened path has none
        }
    }
    cairo_path_destroy(flat);
}

} // namespace maxhost
