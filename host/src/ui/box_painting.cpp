// Painting a UI box into a context: clipped to its rectangle, the view's context set to it for
// the paint method, its background first when the box asked for one (JBOX_DRAWBACKGROUND).
#include "graphics/graphics_record.h"
#include "ui/text_fields.h"
#include "ui/ui_record.h"

#include "ext.h"
#include "ext_obex.h"
#include "maxhost/ui_view.h"

namespace {

// The box's fill and border: its getdrawparams method's, else a transparent fill with no
// border (what the platform leaves when the box says nothing).
void paintBackground(t_object *box, t_object *view, t_jgraphics *g, const t_rect &r) {
    t_jboxdrawparams params = {};
    params.d_borderthickness = 0;
    params.d_boxfillcolor = {0, 0, 0, 0};
    if (method get = zgetfn(box, gensym("getdrawparams")))
        reinterpret_cast<void (*)(t_object *, t_object *, t_jboxdrawparams *)>(get)(box, view,
                                                                                    &params);
    cairo_t *cr = g->cr;
    const t_jrgba &fill = params.d_boxfillcolor;
    cairo_set_source_rgba(cr, fill.red, fill.green, fill.blue, fill.alpha);
    cairo_rectangle(cr, 0, 0, r.width, r.height);
    cairo_fill(cr);
    if (params.d_borderthickness > 0) {
        const t_jrgba &border = params.d_bordercolor;
        const double t = params.d_borderthickness;
        cairo_set_source_rgba(cr, border.red, border.green, border.blue, border.alpha);
        cairo_set_line_width(cr, t);
        cairo_rectangle(cr, t / 2, t / 2, r.width - t, r.height - t);
        cairo_stroke(cr);
    }
}

} // namespace

extern "C" {

int maxhost_is_ui_box(t_object *box) {
    return box && maxhost::uiBoxRecord(box) ? 1 : 0;
}

t_jgraphics *maxhost_jgraphics_on_cairo(void *cairo_surface) {
    if (!cairo_surface)
        return nullptr;
    return maxhost::contextForCairoSurface(static_cast<cairo_surface_t *>(cairo_surface));
}

long maxhost_box_redraws(t_object *box) {
    maxhost::UiBoxRecord *r = box ? maxhost::uiBoxRecord(box) : nullptr;
    return r ? r->redraws : 0;
}

t_max_err maxhost_paint_box(t_object *box, t_jgraphics *g, double x, double y) {
    maxhost::UiBoxRecord *record = box ? maxhost::uiBoxRecord(box) : nullptr;
    method paint = record ? zgetfn(box, gensym("paint")) : nullptr;
    t_object *view = maxhost::viewOfBox(box);
    maxhost::ViewRecord *v = maxhost::viewRecord(view);
    if (!paint || !g || !v)
        return MAX_ERR_GENERIC;
    t_rect r;
    if (jbox_get_rect_for_view(box, view, &r) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    cairo_t *cr = g->cr;
    // The paint method starts as on a fresh context: at the box's corner, clipped to the box,
    // black, lines one pixel wide, the default font; whatever it leaves is undone after.
    const int depth = g->save_depth;
    const MaxhostFontChoice font = g->font;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, r.width, r.height);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_line_width(cr, 1);
    g->font = MaxhostFontChoice();
    g->save_depth = 0; // the paint method cannot restore what it did not save
    t_object *before = v->graphics;
    v->graphics = reinterpret_cast<t_object *>(g);
    if (record->flags & JBOX_DRAWBACKGROUND)
        paintBackground(box, view, g, r);
    reinterpret_cast<void (*)(t_object *, t_object *)>(paint)(box, view);
    while (g->save_depth > 0)
        jgraphics_restore(g);
    maxhost::paintTextField(box, g, r); // over the box's painting, as Max draws it
    v->graphics = before;
    while (g->save_depth > 0)
        jgraphics_restore(g);
    g->save_depth = depth;
    g->font = font;
    cairo_restore(cr);
    cairo_new_path(cr);
    return MAX_ERR_NONE;
}

} // extern "C"
