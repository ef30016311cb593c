// Text layouts: a text in a font placed in a rectangle with a justification, wrapped or on one
// line (cut with "..." when asked), measured and drawn in its colour.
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
    double h = 0;
    maxhost::measureLayout(layout, nullptr, &h, nullptr);
    double top = tl->y;
    if (tl->height > 0) {
        if (tl->justification & JGRAPHICS_TEXT_JUSTIFICATION_BOTTOM)
            top = tl->y + tl->height - h;
        else if (tl->justification & JGRAPHICS_TEXT_JUSTIFICATION_VCENTERED)
            top = tl->y + (tl->height - h) / 2;
    }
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

} // extern "C"
