// Text layouts: a text in a font placed in a rectangle with a justification, wrapped or on one
// line (cut with "..." when asked), measured and drawn in its colour, asked for its characters
// and their boxes, made into a path.
#include "graphics/fonts.h"

#include <algorithm>
#include <new>

namespace {

// The layout of tl's text on g (or a scratch one), set to its rectangle's width and flags.
PangoLayout *placed(t_jtextlayout *tl, t_jgraphics *g) {
    PangoLayout *layout = maxhost::layoutFor(g, tl->font, tl->text.c_str());
    if (tl->width > 0) {
        pango_layout_set_width(layout, static_cast<int>(tl->width * PANGO_SCALE));
        if ((tl->flags & JGRAPHICS_TEXTLAYOUT_USEELLIPSIS) == JGRAPHICS_TEXTLAYOUT_USEELLIPSIS)
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        else if (tl->flags & JGRAPHICS_TEXTLAYOUT_NOWRAP)
            pango_layout_set_width(layout, -1);
        else
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    const long j = tl->justification;
    pango_layout_set_alignment(layout, j & JGRAPHICS_TEXT_JUSTIFICATION_RIGHT ? PANGO_ALIGN_RIGHT
                                       : j & JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED
                                           ? PANGO_ALIGN_CENTER
                                           : PANGO_ALIGN_LEFT);
    pango_layout_set_justify(layout, (j & JGRAPHICS_TEXT_JUSTIFICATION_HJUSTIFIED) != 0);
    return layout;
}

// Where the layout's first line starts: its rectangle's top, or lower by the justification.
double topOf(const t_jtextlayout *tl, PangoLayout *layout) {
    double h = 0;
    maxhost::measureLayout(layout, nullptr, &h, nullptr);
    if (tl->height > 0) {
        if (tl->justification & JGRAPHICS_TEXT_JUSTIFICATION_BOTTOM)
            return tl->y + tl->height - h;
        if (tl->justification & JGRAPHICS_TEXT_JUSTIFICATION_VCENTERED)
            return tl->y + (tl->height - h) / 2;
    }
    return tl->y;
}

// The byte where character `index` starts, or -1 past the text.
long byteOfCharacter(const t_jtextlayout *tl, long index) {
    if (index < 0 || index >= static_cast<long>(g_utf8_strlen(tl->text.c_str(), -1)))
        return -1;
    return static_cast<long>(g_utf8_offset_to_pointer(tl->text.c_str(), index) - tl->text.c_str());
}

} // namespace

extern "C" {

t_jtextlayout *jtextlayout_create() {
    return new (std::nothrow) t_jtextlayout;
}

t_jtextlayout *jtextlayout_withbgcolor(t_jgraphics *g, t_jrgba *bgcolor) {
    (void)g;
    (void)bgcolor;
    return jtextlayout_create();
}

void jtextlayout_destroy(t_jtextlayout *textlayout) {
    delete textlayout;
}

void jtextlayout_set(t_jtextlayout *textlayout, const char *utf8, t_jfont *jfont, double x,
                     double y, double width, double height,
                     t_jgraphics_text_justification justification,
                     t_jgraphics_textlayout_flags flags) {
    if (!textlayout)
        return;
    jtextlayout_settext(textlayout, utf8, jfont);
    textlayout->x = x;
    textlayout->y = y;
    textlayout->width = width;
    textlayout->height = height;
    textlayout->justification = justification;
    textlayout->flags = flags;
}

void jtextlayout_settext(t_jtextlayout *textlayout, const char *utf8, t_jfont *jfont) {
    if (!textlayout)
        return;
    try {
        textlayout->text = utf8 ? utf8 : "";
    } catch (...) {
        textlayout->text.clear(); // out of memory: an empty text rather than a torn one
    }
    if (jfont)
        textlayout->font = jfont->choice;
}

void jtextlayout_settextcolor(t_jtextlayout *textlayout, t_jrgba *textcolor) {
    if (textlayout && textcolor)
        textlayout->colour = *textcolor;
}

// The whole text is measured: the range is of characters the host does not lay out apart.
void jtextlayout_measuretext(t_jtextlayout *textlayout, long startindex, long numchars,
                             long includewhitespace, double *width, double *height,
                             long *numlines) {
    (void)startindex;
    (void)numchars;
    (void)includewhitespace;
    if (width)
        *width = 0;
    if (height)
        *height = 0;
    if (numlines)
        *numlines = 0;
    if (!textlayout)
        return;
    PangoLayout *layout = placed(textlayout, nullptr);
    maxhost::measureLayout(layout, width, height, numlines);
    g_object_unref(layout);
}

// Clipped to its rectangle, placed in it vertically by the justification.
void jtextlayout_draw(t_jtextlayout *tl, t_jgraphics *g) {
    if (!tl || !g)
        return;
    cairo_t *cr = g->cr;
    PangoLayout *layout = placed(tl, g);
    const double top = topOf(tl, layout);
    cairo_save(cr);
    cairo_new_path(cr);
    if (tl->width > 0 && tl->height > 0) {
        cairo_rectangle(cr, tl->x, tl->y, tl->width, tl->height);
        cairo_clip(cr);
    }
    cairo_set_source_rgba(cr, tl->colour.red, tl->colour.green, tl->colour.blue, tl->colour.alpha);
    cairo_move_to(cr, tl->x, top);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

long jtextlayout_getnumchars(t_jtextlayout *tl) {
    if (!tl)
        return 0;
    return static_cast<long>(g_utf8_strlen(tl->text.c_str(), -1));
}

// Characters are counted as jtextlayout_getnumchars counts them: Unicode characters.
t_max_err jtextlayout_getchar(t_jtextlayout *tl, long index, long *pch) {
    if (!tl || !pch)
        return MAX_ERR_INVALID_PTR;
    const long byte = byteOfCharacter(tl, index);
    if (byte < 0)
        return MAX_ERR_GENERIC;
    *pch = static_cast<long>(g_utf8_get_char(tl->text.c_str() + byte));
    return MAX_ERR_NONE;
}

// In the coordinates the layout draws in (its rectangle placed where jtextlayout_set put it).
t_max_err jtextlayout_getcharbox(t_jtextlayout *tl, long index, t_rect *rect) {
    if (!tl || !rect)
        return MAX_ERR_INVALID_PTR;
    const long byte = byteOfCharacter(tl, index);
    if (byte < 0)
        return MAX_ERR_GENERIC;
    PangoLayout *layout = placed(tl, nullptr);
    PangoRectangle pos;
    pango_layout_index_to_pos(layout, static_cast<int>(byte), &pos);
    const double top = topOf(tl, layout);
    g_object_unref(layout);
    *rect = {tl->x + static_cast<double>(pos.x) / PANGO_SCALE,
             top + static_cast<double>(pos.y) / PANGO_SCALE,
             static_cast<double>(pos.width) / PANGO_SCALE,
             static_cast<double>(pos.height) / PANGO_SCALE};
    if (rect->width < 0) { // a character written right to left
        rect->x += rect->width;
        rect->width = -rect->width;
    }
    return MAX_ERR_NONE;
}

// The outlines of its glyphs where jtextlayout_draw puts them (not clipped to the rectangle).
t_jpath *jtextlayout_createpath(t_jtextlayout *tl) {
    if (!tl)
        return nullptr;
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t *cr = cairo_create(s);
    PangoLayout *layout = placed(tl, nullptr);
    cairo_move_to(cr, tl->x, topOf(tl, layout));
    pango_cairo_layout_path(cr, layout);
    g_object_unref(layout);
    cairo_path_t *p = cairo_copy_path(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    t_jpath *path = p && p->status == CAIRO_STATUS_SUCCESS ? new (std::nothrow) t_jpath : nullptr;
    if (!path) {
        cairo_path_destroy(p);
        return nullptr;
    }
    path->path = p;
    return path;
}

} // extern "C"
