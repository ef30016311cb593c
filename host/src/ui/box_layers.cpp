// Layers of a UI box: images painted once and reused by every frame until invalidated. A layer
// keeps its surface, context and pattern from one frame to the next, so a frame that paints
// valid layers allocates nothing.
#include "graphics/graphics_record.h"
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_obex.h"

#include <algorithm>
#include <cmath>

namespace maxhost {

namespace {

void releaseLayer(LayerRecord &layer) {
    if (layer.pattern)
        cairo_pattern_destroy(layer.pattern);
    jgraphics_destroy(layer.graphics);
    jgraphics_surface_destroy(layer.surface);
    layer.pattern = nullptr;
    layer.graphics = nullptr;
    layer.surface = nullptr;
    layer.valid = layer.open = false;
}

LayerRecord *findLayer(UiBoxRecord &record, t_object *view, t_symbol *name) {
    for (LayerRecord &layer : record.layers)
        if (layer.view == view && layer.name == name)
            return &layer;
    return nullptr;
}

bool makeLayerImage(LayerRecord &layer, double width, double height) {
    const int w = static_cast<int>(std::ceil(width)), h = static_cast<int>(std::ceil(height));
    layer.surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, w, h);
    layer.graphics = layer.surface ? jgraphics_create(layer.surface) : nullptr;
    layer.pattern =
        layer.surface ? cairo_pattern_create_for_surface(layer.surface->surface) : nullptr;
    if (!layer.graphics || !layer.pattern ||
        cairo_pattern_status(layer.pattern) != CAIRO_STATUS_SUCCESS) {
        releaseLayer(layer);
        return false;
    }
    layer.width = width;
    layer.height = height;
    return true;
}

// The layer's context as a fresh one: whatever the last painting left (saves, a clip, a
// transform, a path, a font) undone, and the image cleared.
void startAfresh(LayerRecord &layer) {
    t_jgraphics *g = layer.graphics;
    while (g->save_depth > 0)
        jgraphics_restore(g);
    cairo_t *cr = g->cr;
    cairo_reset_clip(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, nullptr, 0, 0);
    g->font = MaxhostFontChoice();
}

} // namespace

void releaseLayers(UiBoxRecord &record, t_object *view) {
    auto gone =
        std::remove_if(record.layers.begin(), record.layers.end(), [view](LayerRecord &layer) {
            if (view && layer.view != view)
                return false;
            releaseLayer(layer);
            return true;
        });
    record.layers.erase(gone, record.layers.end());
}

} // namespace maxhost

extern "C" {

// With no view, the layer of that name in every view.
t_max_err jbox_invalidate_layer(t_object *b, t_object *view, t_symbol *name) {
    maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(b) : nullptr;
    if (!r || !name)
        return MAX_ERR_INVALID_PTR;
    for (maxhost::LayerRecord &layer : r->layers)
        if (layer.name == name && (!view || layer.view == view))
            layer.valid = false;
    return MAX_ERR_NONE;
}

t_max_err jbox_remove_layer(t_object *b, t_object *view, t_symbol *name) {
    maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(b) : nullptr;
    if (!r || !name)
        return MAX_ERR_INVALID_PTR;
    auto gone = std::remove_if(r->layers.begin(), r->layers.end(),
                               [view, name](maxhost::LayerRecord &layer) {
                                   if (layer.name != name || (view && layer.view != view))
                                       return false;
                                   maxhost::releaseLayer(layer);
                                   return true;
                               });
    r->layers.erase(gone, r->layers.end());
    return MAX_ERR_NONE;
}

// Null while the layer is valid at this size: the box paints it with jbox_paint_layer alone.
t_jgraphics *jbox_start_layer(t_object *b, t_object *view, t_symbol *name, double width,
                              double height) {
    maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(b) : nullptr;
    if (!r || !name || !(width > 0) || !(height > 0) || width > 1e5 || height > 1e5)
        return nullptr;
    maxhost::LayerRecord *layer = maxhost::findLayer(*r, view, name);
    if (layer && layer->valid && layer->width == width && layer->height == height)
        return nullptr;
    if (!layer) {
        try {
            r->layers.emplace_back();
        } catch (...) {
            return nullptr;
        }
        layer = &r->layers.back();
        layer->view = view;
        layer->name = name;
    }
    if (layer->graphics && (layer->width != width || layer->height != height))
        maxhost::releaseLayer(*layer);
    if (!layer->graphics && !maxhost::makeLayerImage(*layer, width, height)) {
        object_error(b, "no memory for the layer %s of %g x %g", name->s_name, width, height);
        return nullptr;
    }
    maxhost::startAfresh(*layer);
    layer->valid = false;
    layer->open = true;
    return layer->graphics;
}

t_max_err jbox_end_layer(t_object *b, t_object *view, t_symbol *name) {
    maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(b) : nullptr;
    maxhost::LayerRecord *layer = r && name ? maxhost::findLayer(*r, view, name) : nullptr;
    if (!layer || !layer->open)
        return MAX_ERR_GENERIC;
    cairo_surface_flush(layer->surface->surface);
    layer->open = false;
    layer->valid = true;
    return MAX_ERR_NONE;
}

// Draws the layer into the view's context with its top left corner at x y.
t_max_err jbox_paint_layer(t_object *b, t_object *view, t_symbol *name, double x, double y) {
    maxhost::UiBoxRecord *r = b ? maxhost::uiBoxRecord(b) : nullptr;
    maxhost::LayerRecord *layer = r && name ? maxhost::findLayer(*r, view, name) : nullptr;
    auto *g = reinterpret_cast<t_jgraphics *>(patcherview_get_jgraphics(view));
    if (!layer || !layer->valid || !g)
        return MAX_ERR_GENERIC;
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -x, -y);
    cairo_pattern_set_matrix(layer->pattern, &m);
    cairo_t *cr = g->cr;
    cairo_save(cr);
    cairo_set_source(cr, layer->pattern);
    cairo_paint(cr);
    cairo_restore(cr);
    return MAX_ERR_NONE;
}

} // extern "C"
