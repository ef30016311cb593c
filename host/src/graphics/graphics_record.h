// The records behind jgraphics.h's opaque types: each wraps the cairo (or pango) object it is,
// with the platform's reference counting where the platform has it.
#pragma once

#include "jgraphics.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

// The font a context draws text with: the face it selected and its size, kept apart from
// cairo's own font state since text is laid out by pango.
struct MaxhostFontChoice {
    std::string family = "Arial";
    t_jgraphics_font_slant slant = JGRAPHICS_FONT_SLANT_NORMAL;
    t_jgraphics_font_weight weight = JGRAPHICS_FONT_WEIGHT_NORMAL;
    double size = 12.;
    bool underline = false;
};

struct t_jsurface {
    cairo_surface_t *surface = nullptr;
    long refcount = 1;
    method freefun = nullptr; // the owner's pixels, freed when the surface goes
    void *freearg = nullptr;
};

struct t_jgraphics {
    cairo_t *cr = nullptr;
    t_jsurface *target = nullptr; // a reference, or null for a context made on a bare surface
    long refcount = 1;
    MaxhostFontChoice font;
    // Kept from the first text drawn to the last destroy: text drawn each frame lays out
    // without making a layout each time.
    PangoLayout *layout = nullptr;
    MaxhostFontChoice saved_fonts[8]; // save/restore keeps the font for this many levels
    int save_depth = 0;
};

struct t_jpath {
    cairo_path_t *path = nullptr;
};

struct t_jpattern {
    cairo_pattern_t *pattern = nullptr;
    long refcount = 1;
};

struct t_jfont {
    MaxhostFontChoice choice;
    long refcount = 1;
};

struct t_jtextlayout {
    std::string text;
    MaxhostFontChoice font;
    double x = 0, y = 0, width = 0, height = 0;
    long justification = JGRAPHICS_TEXT_JUSTIFICATION_LEFT;
    long flags = 0;
    t_jrgba colour = {0., 0., 0., 1.};
};

namespace maxhost {

// A surface record for a cairo surface (taking over its reference); null when memory runs out,
// the cairo surface then destroyed.
t_jsurface *wrapSurface(cairo_surface_t *surface);

// A context on a cairo surface that is not a t_jsurface (a PDF or SVG file): the context keeps
// its own reference to the surface.
t_jgraphics *contextForCairoSurface(cairo_surface_t *surface);

// The pango font description of a choice (pango_font_description_free frees it).
PangoFontDescription *fontDescription(const MaxhostFontChoice &font);

// A layout of `text` in `font` on the context's layout (or one made on a scratch surface when g
// is null: measuring with a font alone). The caller unrefs a layout it got with g null.
PangoLayout *layoutFor(t_jgraphics *g, const MaxhostFontChoice &font, const char *text);

} // namespace maxhost
