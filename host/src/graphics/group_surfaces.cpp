// Surfaces from a context's groups, and scrolling the pixels of an image surface.
#include "graphics/graphics_record.h"

#include "jgraphics.h"

#include <algorithm>
#include <cstdlib>
#include <new>

extern "C" {

// The group's drawing as a surface of the caller's (jgraphics_surface_destroy), the context
// back to what it drew into before jgraphics_push_group. Null with no group pushed.
t_jsurface *jgraphics_pop_group_surface(t_jgraphics *g) {
    if (!g)
        return nullptr;
    cairo_pattern_t *p = cairo_pop_group(g->cr);
    cairo_surface_t *surface = nullptr;
    if (p && cairo_pattern_status(p) == CAIRO_STATUS_SUCCESS &&
        cairo_pattern_get_surface(p, &surface) == CAIRO_STATUS_SUCCESS && surface)
        cairo_surface_reference(surface);
    else
        surface = nullptr;
    cairo_pattern_destroy(p);
    return surface ? maxhost::wrapSurface(surface) : nullptr;
}

// The pixels inside the rectangle move by dx dy, what comes from outside the rectangle cut
// off; *path (when asked: the caller's, for jgraphics_path_destroy) covers the strips left
// behind, which the caller paints again. They keep what they held until then.
void jgraphics_image_surface_scroll(t_jsurface *s, int x, int y, int width, int height, int dx,
                                    int dy, t_jpath **path) {
    if (path)
        *path = nullptr;
    if (!s || !s->surface || width <= 0 || height <= 0)
        return;
    cairo_t *cr = cairo_create(s->surface);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_push_group(cr); // a copy first: the surface is its own source
    cairo_set_source_surface(cr, s->surface, dx, dy);
    cairo_rectangle(cr, x + dx, y + dy, width, height); // the rectangle's pixels only
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE); // moved pixels replace, whatever their alpha
    cairo_rectangle(cr, x + dx, y + dy, width, height);
    cairo_fill(cr);
    if (path) {
        cairo_reset_clip(cr);
        cairo_new_path(cr);
        const int w = std::min(std::abs(dx), width), h = std::min(std::abs(dy), height);
        if (w > 0)
            cairo_rectangle(cr, dx > 0 ? x : x + width - w, y, w, height);
        if (h > 0)
            cairo_rectangle(cr, x, dy > 0 ? y : y + height - h, width, h);
        cairo_path_t *p = cairo_copy_path(cr);
        auto *made = p && p->status == CAIRO_STATUS_SUCCESS ? new (std::nothrow) t_jpath : nullptr;
        if (made)
            made->path = p;
        else
            cairo_path_destroy(p);
        *path = made;
    }
    cairo_destroy(cr);
    cairo_surface_flush(s->surface);
}

} // extern "C"
