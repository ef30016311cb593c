// Fonts: jfont records (a family, slant, weight, size and underline), pango's description of
// them, and measuring text in one.
#include "graphics/fonts.h"

#include "ext.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace maxhost {

// Turns a font choice into pango objects and measures text with them; the jfont calls are thin
// wrappers that edit or read a choice and pass it on. Measuring goes through layoutFor, which
// reuses one layout per context, or one per thread when there is no context, and setUp resets that
// layout for every text. Pango counts in units of 1/PANGO_SCALE pixel, so sizes are multiplied on
// the way in and divided on the way out. The description returned here belongs to the caller, who
// must free it.
PangoFontDescription *fontDescription(const MaxhostFontChoice &font) {
    PangoFontDescription *d = pango_font_description_new();
    pango_font_description_set_family(d, font.family.empty() ? "Arial" : font.family.c_str());
    pango_font_description_set_style(
        d, font.slant == JGRAPHICS_FONT_SLANT_ITALIC ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_weight(
        d, font.weight == JGRAPHICS_FONT_WEIGHT_BOLD ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // A font size is in pixels here, as on the platform: absolute size, not points.
    pango_font_description_set_absolute_size(d, std::max(font.size, 1.) * PANGO_SCALE);
    return d;
}

namespace {

// Layouts for measuring with a font alone share one context on a tiny surface, per thread.
PangoLayout *scratchLayout() {
    // One layout per thread keeps threads from changing each other's text during a measurement.
    // The members are built in the order they are declared, each from the one before, and released
    // in reverse.
    thread_local struct Scratch {
        cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t *cr = cairo_create(surface);
        PangoLayout *layout = pango_cairo_create_layout(cr);
        ~Scratch() {
            g_object_unref(layout);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    } scratch;
    return scratch.layout;
}

// The layout is reused, so each setting an earlier use may have changed is set again here.
void setUp(PangoLayout *layout, const MaxhostFontChoice &font, const char *text) {
    PangoFontDescription *d = fontDescription(font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    // A fresh list replaces the old one even without an underline, or the underline of the
    // previous text would remain. The layout keeps its own reference, so ours is dropped below.
    PangoAttrList *attrs = pango_attr_list_new();
    if (font.underline)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    // A width of -1 turns wrapping off and clears the width measureWrapped may have left behind.
    pango_layout_set_width(layout, -1);
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout, text ? text : "", -1);
}

} // namespace

// Ownership depends on `g`: with a context the layout belongs to it and must not be released by
// the caller, without one the caller gets a reference to give up. Either way the next call for the
// same context or thread overwrites the text and font, so use the layout before asking for
// another.
PangoLayout *layoutFor(t_jgraphics *g, const MaxhostFontChoice &font, const char *text) {
    PangoLayout *layout;
    if (g) {
        if (!g->layout)
            g->layout = pango_cairo_create_layout(g->cr);
        else
            pango_cairo_update_layout(g->cr, g->layout);
        layout = g->layout;
    } else {
        layout = g_object_ref(scratchLayout());
    }
    setUp(layout, font, text);
    return layout;
}

// The size of the laid-out text in pixels (its logical extents), and its line count.
void measureLayout(PangoLayout *layout, double *width, double *height, long *lines) {
    // Logical extents include the spacing around the glyphs rather than just their ink, so spaces
    // count towards the width. A width of 61440 units is 60 pixels.
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    if (width)
        *width = static_cast<double>(logical.width) / PANGO_SCALE;
    if (height)
        *height = static_cast<double>(logical.height) / PANGO_SCALE;
    if (lines)
        *lines = pango_layout_get_line_count(layout);
}

void fontExtents(const MaxhostFontChoice &font, t_jgraphics_font_extents *extents) {
    if (!extents)
        return;
    // The layout is needed for its pango context; the metrics come from the font description, not
    // from the "M".
    PangoLayout *layout = layoutFor(nullptr, font, "M");
    PangoContext *context = pango_layout_get_context(layout);
    PangoFontDescription *d = fontDescription(font);
    PangoFontMetrics *m = pango_context_get_metrics(context, d, nullptr);
    pango_font_description_free(d);
    extents->ascent = static_cast<double>(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    extents->descent = static_cast<double>(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    // The height is the sum of the two, with no extra gap between lines: ascent 11 and descent 3
    // give 14.
    extents->height = extents->ascent + extents->descent;
    extents->max_x_advance = 0;
    extents->max_y_advance = 0;
    pango_font_metrics_unref(m);
    g_object_unref(layout);
}

// Measures `text` wrapped at `wrapwidth` (not wrapped when it is 0 or less).
void measureWrapped(t_jgraphics *g, const MaxhostFontChoice *font, const char *text,
                    double wrapwidth, double *width, double *height, long *lines) {
    // Without a font the outputs asked for are set to 0, so callers need not clear them first.
    if (!font) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        if (lines)
            *lines = 0;
        return;
    }
    PangoLayout *layout = layoutFor(g, *font, text);
    if (wrapwidth > 0) {
        // The width goes to pango in its own units, so 100 pixels become 102400. It has to follow
        // layoutFor, which resets the width to -1.
        pango_layout_set_width(layout, static_cast<int>(wrapwidth * PANGO_SCALE));
        // Lines break between words, and within a word only when it does not fit on a line by
        // itself.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    measureLayout(layout, width, height, lines);
    // Only the layout shared by the thread came with a reference of its own.
    if (!g)
        g_object_unref(layout);
}

} // namespace maxhost

extern "C" {

t_jfont *jfont_create(const char *family, t_jgraphics_font_slant slant,
                      t_jgraphics_font_weight weight, double size) {
    auto *f = new (std::nothrow) t_jfont;
    if (!f)
        return nullptr;
    f->choice.family = family && *family ? family : "Arial";
    f->choice.slant = slant;
    f->choice.weight = weight;
    // The size is stored as given, while jfont_set_font_size ignores 0 and below. A font made with
    // size 0 reads back as 0, and fontDescription lays it out at 1 pixel.
    f->choice.size = size;
    return f;
}

t_jfont *jfont_reference(t_jfont *font) {
    if (font)
        ++font->refcount;
    return font;
}

// Selecting a font into a context copies its choice, so the record may go while contexts still
// draw with that font.
void jfont_destroy(t_jfont *font) {
    if (font && --font->refcount <= 0)
        delete font;
}

// Fonts are compared by content, so two separate records can be equal. The family must match
// letter for letter, and a null font equals nothing, not even another null.
long jfont_isequalto(t_jfont *font, t_jfont *other) {
    if (!font || !other)
        return 0;
    const MaxhostFontChoice &a = font->choice, &b = other->choice;
    return a.family == b.family && a.slant == b.slant && a.weight == b.weight && a.size == b.size &&
                   a.underline == b.underline
               ? 1
               : 0;
}

void jfont_set_family(t_jfont *font, t_symbol *family) {
    if (font && family && family->s_name[0])
        font->choice.family = family->s_name;
}

t_symbol *jfont_get_family(t_jfont *font) {
    return font ? gensym(font->choice.family.c_str()) : gensym("");
}

void jfont_set_slant(t_jfont *font, t_jgraphics_font_slant slant) {
    if (font)
        font->choice.slant = slant;
}

t_jgraphics_font_slant jfont_get_slant(t_jfont *font) {
    return font ? font->choice.slant : JGRAPHICS_FONT_SLANT_NORMAL;
}

void jfont_set_weight(t_jfont *font, t_jgraphics_font_weight weight) {
    if (font)
        font->choice.weight = weight;
}

t_jgraphics_font_weight jfont_get_weight(t_jfont *font) {
    return font ? font->choice.weight : JGRAPHICS_FONT_WEIGHT_NORMAL;
}

void jfont_set_font_size(t_jfont *font, double size) {
    if (font && size > 0)
        font->choice.size = size;
}

double jfont_get_font_size(t_jfont *font) {
    return font ? font->choice.size : 0.;
}

void jfont_set_underline(t_jfont *font, char ul) {
    if (font)
        font->choice.underline = ul != 0;
}

char jfont_get_underline(t_jfont *font) {
    return font && font->choice.underline ? 1 : 0;
}

// A null font leaves `extents` untouched, unlike the measuring calls below, which write zeros.
void jfont_extents(t_jfont *font, t_jgraphics_font_extents *extents) {
    if (font)
        maxhost::fontExtents(font->choice, extents);
}

void jfont_text_measure(t_jfont *font, const char *utf8, double *width, double *height) {
    // A wrap width of 0 means no wrapping, though line breaks within the text still add to the
    // height.
    maxhost::measureWrapped(nullptr, font ? &font->choice : nullptr, utf8, 0, width, height,
                            nullptr);
}

void jfont_text_measuretext_wrapped(t_jfont *font, const char *utf8, double wrapwidth,
                                    long includewhitespace, double *width, double *height,
                                    long *numlines) {
    (void)includewhitespace;
    maxhost::measureWrapped(nullptr, font ? &font->choice : nullptr, utf8, wrapwidth, width, height,
                            numlines);
}

void jfont_get_em_dimensions(t_jfont *font, double *width, double *height) {
    // The width is the advance of a capital M and the height that of its whole line, not of the
    // letter's ink.
    jfont_text_measure(font, "M", width, height);
}

double jgraphics_getfontscale(void) {
    return 1.;
}

} // extern "C"
