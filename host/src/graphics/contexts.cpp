// Graphics contexts: made on a surface, referenced and released, their state saved and
// restored, and the sources, line settings, fills, strokes and clips they draw with.
#include "graphics/graphics_record.h"

#include <algorithm>
#include <new>
#include <vector>

namespace maxhost {

// Hands out reference-counted drawing contexts, each holding a cairo context, the selected font
// and, when made by jgraphics_create, its target surface. Almost every call checks for a null
// context, then turns its arguments into something cairo accepts, because a cairo context that has
// met an error stays in error and draws nothing more. Paths build up in the cairo context until a
// fill, stroke or clip uses them up, so helpers that must keep the path copy it first and append
// it again. Saves and restores must pair up, since the font is kept beside cairo's own state and
// follows the same depth.
t_jgraphics *contextForCairoSurface(cairo_surface_t *surface) {
    cairo_t *cr = cairo_create(surface);
    // cairo_create reports failure through the status rather than a null pointer, and even a
    // failed context has to be given back with cairo_destroy.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr);
        return nullptr;
    }
    auto *g = new (std::nothrow) t_jgraphics;
    if (!g) {
        cairo_destroy(cr);
        return nullptr;
    }
    g->cr = cr;
    return g;
}

} // namespace maxhost

namespace {

// Draws with the source's alpha scaled by `alpha`: the path is filled or stroked into a group
// and painted with that alpha, as cairo has no alpha of its own for fills.
void withAlpha(t_jgraphics *g, double alpha, bool stroke, bool preserve) {
    cairo_t *cr = g->cr;
    // The fill or stroke below empties the path, so the preserving calls need this copy taken
    // before the group starts.
    cairo_path_t *path = preserve ? cairo_copy_path(cr) : nullptr;
    // Within the group the shape is drawn with the source's own alpha, and the whole result is
    // then scaled once. A source alpha of 0.8 painted with alpha 0.5 ends at 0.4, and the parts of
    // one shape do not darken each other.
    cairo_push_group(cr);
    if (stroke)
        cairo_stroke(cr);
    else
        cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::clamp(alpha, 0., 1.));
    if (path) {
        // Appending a copy that failed would carry its error into the context, so only a good copy
        // goes back. The path is empty by now, so appending restores just what was there.
        if (path->status == CAIRO_STATUS_SUCCESS)
            cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
}

} // namespace

extern "C" {

t_jgraphics *jgraphics_create(t_jsurface *target) {
    if (!target || !target->surface)
        return nullptr;
    t_jgraphics *g = maxhost::contextForCairoSurface(target->surface);
    // The context holds its own reference to the surface, released in jgraphics_destroy, so the
    // caller may let go of the surface while the context lives.
    if (g)
        g->target = jgraphics_surface_reference(target);
    return g;
}

t_jgraphics *jgraphics_reference(t_jgraphics *g) {
    if (g)
        ++g->refcount;
    return g;
}

void jgraphics_destroy(t_jgraphics *g) {
    // Only the call that brings the count to 0 goes on; the earlier ones just give up one
    // reference each.
    if (!g || --g->refcount > 0)
        return;
    // The text layout is created on first use by layoutFor, so a context that never handled text
    // has none. It was made from the cairo context and goes before it, and the surface goes last.
    if (g->layout)
        g_object_unref(g->layout);
    cairo_destroy(g->cr);
    jgraphics_surface_destroy(g->target);
    delete g;
}

// Cairo saves its own state, but the selected font lives in this record and has to be put aside
// separately.
void jgraphics_save(t_jgraphics *g) {
    if (!g)
        return;
    cairo_save(g->cr);
    // Past the end of the array the font is not kept, yet the depth still counts, so restores stay
    // matched with saves. A restore from such a depth leaves the font as it is.
    if (g->save_depth < static_cast<int>(sizeof g->saved_fonts / sizeof g->saved_fonts[0]))
        g->saved_fonts[g->save_depth] = g->font;
    ++g->save_depth;
}

void jgraphics_restore(t_jgraphics *g) {
    if (!g || g->save_depth == 0)
        return; // a restore with no save would put cairo's context in error for good
    cairo_restore(g->cr);
    // The depth goes down first, so that it indexes the slot the matching save wrote: the second
    // save filled slot 1, and its restore takes the depth from 2 to 1 and reads slot 1.
    --g->save_depth;
    if (g->save_depth < static_cast<int>(sizeof g->saved_fonts / sizeof g->saved_fonts[0]))
        g->font = g->saved_fonts[g->save_depth];
}

// No reference is added for the caller: the pointer holds as long as the context keeps the
// surface, unless the caller references it.
t_jsurface *jgraphics_get_target(t_jgraphics *g) {
    return g ? g->target : nullptr;
}

void jgraphics_push_group(t_jgraphics *g) {
    if (g)
        cairo_push_group(g->cr);
}

t_jpattern *jgraphics_pop_group(t_jgraphics *g) {
    if (!g)
        return nullptr;
    // Cairo passes the caller a reference to the popped pattern. It moves into the new record, or
    // is given up here when no record can be allocated.
    cairo_pattern_t *p = cairo_pop_group(g->cr);
    auto *pattern = new (std::nothrow) t_jpattern;
    if (!pattern) {
        cairo_pattern_destroy(p);
        return nullptr;
    }
    pattern->pattern = p;
    return pattern;
}

void jgraphics_pop_group_to_source(t_jgraphics *g) {
    if (g)
        cairo_pop_group_to_source(g->cr);
}

void jgraphics_set_source_rgba(t_jgraphics *g, double red, double green, double blue,
                               double alpha) {
    if (g)
        cairo_set_source_rgba(g->cr, red, green, blue, alpha);
}

void jgraphics_set_source_jrgba(t_jgraphics *g, t_jrgba *rgba) {
    if (g && rgba)
        cairo_set_source_rgba(g->cr, rgba->red, rgba->green, rgba->blue, rgba->alpha);
}

void jgraphics_set_source_rgb(t_jgraphics *g, double red, double green, double blue) {
    if (g)
        cairo_set_source_rgb(g->cr, red, green, blue);
}

void jgraphics_set_source(t_jgraphics *g, t_jpattern *source) {
    if (g && source && source->pattern)
        cairo_set_source(g->cr, source->pattern);
}

void jgraphics_set_source_surface(t_jgraphics *g, t_jsurface *surface, double x, double y) {
    if (g && surface && surface->surface)
        cairo_set_source_surface(g->cr, surface->surface, x, y);
}

// Dashes cairo refuses (a negative length, or all of them 0) would put the context in error
// for good, drawing nothing more: they draw solid lines instead.
void jgraphics_set_dash(t_jgraphics *g, double *dashes, int numdashes, double offset) {
    if (!g)
        return;
    // The loop ends at the first negative length, while `some` remembers whether any length was
    // above 0. A null array or a count of 0 or less skips it and gives solid lines.
    bool usable = dashes && numdashes > 0;
    bool some = false;
    for (int i = 0; usable && i < numdashes; ++i) {
        usable = dashes[i] >= 0;
        some = some || dashes[i] > 0;
    }
    // Lengths {4, 0} pass, as one of them is above 0; {0, 0} fails on `some` and {4, -1} on
    // `usable`, and both give solid lines.
    if (usable && some)
        cairo_set_dash(g->cr, dashes, numdashes, offset);
    else
        cairo_set_dash(g->cr, nullptr, 0, 0);
}

void jgraphics_set_fill_rule(t_jgraphics *g, t_jgraphics_fill_rule fill_rule) {
    if (g)
        cairo_set_fill_rule(g->cr, fill_rule == JGRAPHICS_FILL_RULE_EVEN_ODD
                                       ? CAIRO_FILL_RULE_EVEN_ODD
                                       : CAIRO_FILL_RULE_WINDING);
}

// A null context answers with the winding rule, which is also what the setter picks for a value it
// does not know.
t_jgraphics_fill_rule jgraphics_get_fill_rule(t_jgraphics *g) {
    return g && cairo_get_fill_rule(g->cr) == CAIRO_FILL_RULE_EVEN_ODD
               ? JGRAPHICS_FILL_RULE_EVEN_ODD
               : JGRAPHICS_FILL_RULE_WINDING;
}

// Values other than round and square fall back to butt, so cairo is handed one of its own
// constants whatever the caller passes. The line join below does the same with miter.
void jgraphics_set_line_cap(t_jgraphics *g, t_jgraphics_line_cap line_cap) {
    if (!g)
        return;
    cairo_set_line_cap(g->cr, line_cap == JGRAPHICS_LINE_CAP_ROUND    ? CAIRO_LINE_CAP_ROUND
                              : line_cap == JGRAPHICS_LINE_CAP_SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                                      : CAIRO_LINE_CAP_BUTT);
}

t_jgraphics_line_cap jgraphics_get_line_cap(t_jgraphics *g) {
    if (!g)
        return JGRAPHICS_LINE_CAP_BUTT;
    switch (cairo_get_line_cap(g->cr)) {
    case CAIRO_LINE_CAP_ROUND: return JGRAPHICS_LINE_CAP_ROUND;
    case CAIRO_LINE_CAP_SQUARE: return JGRAPHICS_LINE_CAP_SQUARE;
    default: return JGRAPHICS_LINE_CAP_BUTT;
    }
}

void jgraphics_set_line_join(t_jgraphics *g, t_jgraphics_line_join line_join) {
    if (!g)
        return;
    cairo_set_line_join(g->cr, line_join == JGRAPHICS_LINE_JOIN_ROUND   ? CAIRO_LINE_JOIN_ROUND
                               : line_join == JGRAPHICS_LINE_JOIN_BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                        : CAIRO_LINE_JOIN_MITER);
}

t_jgraphics_line_join jgraphics_get_line_join(t_jgraphics *g) {
    if (!g)
        return JGRAPHICS_LINE_JOIN_MITER;
    switch (cairo_get_line_join(g->cr)) {
    case CAIRO_LINE_JOIN_ROUND: return JGRAPHICS_LINE_JOIN_ROUND;
    case CAIRO_LINE_JOIN_BEVEL: return JGRAPHICS_LINE_JOIN_BEVEL;
    default: return JGRAPHICS_LINE_JOIN_MITER;
    }
}

// A negative width becomes 0 before cairo sees it, so -2 reads back as 0 from
// jgraphics_get_line_width.
void jgraphics_set_line_width(t_jgraphics *g, double width) {
    if (g)
        cairo_set_line_width(g->cr, std::max(width, 0.));
}

double jgraphics_get_line_width(t_jgraphics *g) {
    return g ? cairo_get_line_width(g->cr) : 0.;
}

void jgraphics_fill(t_jgraphics *g) {
    if (g)
        cairo_fill(g->cr);
}

void jgraphics_fill_preserve(t_jgraphics *g) {
    if (g)
        cairo_fill_preserve(g->cr);
}

void jgraphics_fill_with_alpha(t_jgraphics *g, double alpha) {
    if (g)
        withAlpha(g, alpha, false, false);
}

void jgraphics_fill_preserve_with_alpha(t_jgraphics *g, double alpha) {
    if (g)
        withAlpha(g, alpha, false, true);
}

int jgraphics_in_fill(t_jgraphics *g, double x, double y) {
    return g && cairo_in_fill(g->cr, x, y) ? 1 : 0;
}

// The results start at 0, so a null context still writes zeros to the outputs asked for. Each
// output pointer may be null on its own.
void jgraphics_fill_extents(t_jgraphics *g, double *x1, double *y1, double *x2, double *y2) {
    double a = 0, b = 0, c = 0, d = 0;
    if (g)
        cairo_fill_extents(g->cr, &a, &b, &c, &d);
    if (x1)
        *x1 = a;
    if (y1)
        *y1 = b;
    if (x2)
        *x2 = c;
    if (y2)
        *y2 = d;
}

void jgraphics_paint(t_jgraphics *g) {
    if (g)
        cairo_paint(g->cr);
}

// Alpha is held to the range 0 to 1, so 1.7 paints as 1 and -0.5 as 0.
void jgraphics_paint_with_alpha(t_jgraphics *g, double alpha) {
    if (g)
        cairo_paint_with_alpha(g->cr, std::clamp(alpha, 0., 1.));
}

void jgraphics_stroke(t_jgraphics *g) {
    if (g)
        cairo_stroke(g->cr);
}

void jgraphics_stroke_preserve(t_jgraphics *g) {
    if (g)
        cairo_stroke_preserve(g->cr);
}

void jgraphics_stroke_with_alpha(t_jgraphics *g, double alpha) {
    if (g)
        withAlpha(g, alpha, true, false);
}

void jgraphics_stroke_preserve_with_alpha(t_jgraphics *g, double alpha) {
    if (g)
        withAlpha(g, alpha, true, true);
}

void jgraphics_rectangle_fill_fast(t_jgraphics *g, double x, double y, double width,
                                   double height) {
    if (!g)
        return;
    // Whatever path the caller had begun is dropped here, or it would be filled along with the
    // rectangle. The fill leaves the path empty.
    cairo_new_path(g->cr);
    cairo_rectangle(g->cr, x, y, width, height);
    cairo_fill(g->cr);
}

// The border lies inside the rectangle, as a box's frame does.
void jgraphics_rectangle_draw_fast(t_jgraphics *g, double x, double y, double width, double height,
                                   double border) {
    if (!g)
        return;
    cairo_t *cr = g->cr;
    // The caller's line width is put back after the stroke, so this call's border does not leak
    // into later strokes. The path is not kept.
    const double w = cairo_get_line_width(cr);
    cairo_new_path(cr);
    cairo_set_line_width(cr, border);
    // A stroke straddles its line, half on each side, hence the shift by half the border. With x
    // 10, width 100 and border 2 the line runs from 11 to 109, and the ink covers 10 to 12 and 108
    // to 110.
    cairo_rectangle(cr, x + border / 2, y + border / 2, width - border, height - border);
    cairo_stroke(cr);
    cairo_set_line_width(cr, w);
}

void jgraphics_line_draw_fast(t_jgraphics *g, double x1, double y1, double x2, double y2,
                              double linewidth) {
    if (!g)
        return;
    cairo_t *cr = g->cr;
    const double w = cairo_get_line_width(cr);
    // A path left from before would be stroked with this line, so it is dropped; only the line
    // width is restored afterwards.
    cairo_new_path(cr);
    cairo_set_line_width(cr, linewidth);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, w);
}

void jgraphics_clip(t_jgraphics *g, double x, double y, double width, double height) {
    if (!g)
        return;
    cairo_t *cr = g->cr;
    // cairo_clip uses up the current path, so the caller's path is copied, cleared so that it does
    // not become part of the clip, and appended again afterwards. The rectangle narrows the clip
    // already in force; a wider one comes back only through jgraphics_restore.
    cairo_path_t *path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    if (path) {
        if (path->status == CAIRO_STATUS_SUCCESS)
            cairo_append_path(cr, path);
        cairo_path_destroy(path);
    }
}

} // extern "C"
