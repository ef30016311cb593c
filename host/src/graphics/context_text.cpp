// Text on a context: the font it selected, drawing a line of text at the current point (as
// its baseline), the text's outline as a path, and measuring.
#include "graphics/fonts.h"

namespace {

// Lays `utf8` out at the current point as its baseline and hands the layout to `draw`; the
// current point ends after the text, as cairo's own text calls leave it.
template <typename Draw>
void atCurrentPoint(t_jgraphics *g, const char *utf8, Draw draw) {
    if (!g || !utf8)
        return;
    cairo_t *cr = g->cr;
    double x = 0, y = 0;
    if (cairo_has_current_point(cr))
        cairo_get_current_point(cr, &x, &y);
    PangoLayout *layout = maxhost::layoutFor(g, g->font, utf8);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    double width = 0;
    maxhost::measureLayout(layout, &width, nullptr, nullptr);
    cairo_move_to(cr, x, y - baseline);
    draw(cr, layout);
    cairo_move_to(cr, x + width, y);
}

} // namespace

extern "C" {

long jgraphics_system_canantialiastexttotransparentbg() {
    return 1;
}

void jgraphics_select_font_face(t_jgraphics *g, const char *family, t_jgraphics_font_slant slant,
                                t_jgraphics_font_weight weight) {
    if (!g)
        return;
    if (family && *family)
        g->font.family = family;
    g->font.slant = slant;
    g->font.weight = weight;
}

void jgraphics_select_jfont(t_jgraphics *g, t_jfont *jfont) {
    if (g && jfont)
        g->font = jfont->choice;
}

void jgraphics_set_font_size(t_jgraphics *g, double size) {
    if (g && size > 0)
        g->font.size = size;
}

void jgraphics_set_underline(t_jgraphics *g, char underline) {
    if (g)
        g->font.underline = underline != 0;
}

void jgraphics_show_text(t_jgraphics *g, const char *utf8) {
    atCurrentPoint(g, utf8, [](cairo_t *cr, PangoLayout *layout) {
        // Drawing leaves the path as it was: show_text draws, it does not add to the path.
        cairo_path_t *path = cairo_copy_path(cr);
        pango_cairo_show_layout(cr, layout);
        cairo_new_path(cr);
        if (path && path->status == CAIRO_STATUS_SUCCESS)
            cairo_append_path(cr, path);
        cairo_path_destroy(path);
    });
}

void jgraphics_text_path(t_jgraphics *g, const char *utf8) {
    atCurrentPoint(g, utf8,
                   [](cairo_t *cr, PangoLayout *layout) { pango_cairo_layout_path(cr, layout); });
}

void jgraphics_font_extents(t_jgraphics *g, t_jgraphics_font_extents *extents) {
    if (g)
        maxhost::fontExtents(g->font, extents);
}

void jgraphics_text_measure(t_jgraphics *g, const char *utf8, double *width, double *height) {
    maxhost::measureWrapped(g, g ? &g->font : nullptr, utf8, 0, width, height, nullptr);
}

void jgraphics_text_measuretext_wrapped(t_jgraphics *g, const char *utf8, double wrapwidth,
                                        long includewhitespace, double *width, double *height,
                                        long *numlines) {
    (void)includewhitespace;
    maxhost::measureWrapped(g, g ? &g->font : nullptr, utf8, wrapwidth, width, height, numlines);
}

} // extern "C"
