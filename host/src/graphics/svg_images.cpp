// SVG images (jsvg_*) read and drawn by librsvg onto the context's cairo state: made from a file
// or from text, their size, drawn at their size or into a rectangle, and copies with colours
// swapped (the remaps).
#include "graphics/graphics_record.h"

#include "ext.h"
#include "ext_path.h"
#include "jgraphics.h"

#include <librsvg/rsvg.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct t_jsvg {
    std::string xml; // kept, as a remap rewrites it into a new image
    RsvgHandle *handle = nullptr;
    ~t_jsvg() {
        if (handle)
            g_object_unref(handle);
    }
};

struct t_jsvg_remap {
    std::string xml;
    std::vector<std::pair<t_jrgba, t_jrgba>> colours;
    bool single = false; // every colour becomes `to`
    t_jrgba to = {0, 0, 0, 1};
};

namespace {

t_jsvg *fromText(std::string xml, const char *where) {
    GError *problem = nullptr;
    RsvgHandle *handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8 *>(xml.data()),
                                                   xml.size(), &problem);
    if (!handle) {
        error("jsvg: %s is no SVG image librsvg reads: %s", where,
              problem ? problem->message : "refused");
        if (problem)
            g_error_free(problem);
        return nullptr;
    }
    auto *svg = new (std::nothrow) t_jsvg();
    if (!svg) {
        g_object_unref(handle);
        return nullptr;
    }
    svg->xml = std::move(xml);
    svg->handle = handle;
    return svg;
}

int hexDigit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10;
}

// A colour written "#rgb" or "#rrggbb", as 0..1.
t_jrgba fromHex(const std::string &hex) {
    const bool shortForm = hex.size() == 4;
    auto channel = [&](int i) {
        const int v = shortForm ? hexDigit(hex[1 + i]) * 17
                                : hexDigit(hex[1 + 2 * i]) * 16 + hexDigit(hex[2 + 2 * i]);
        return v / 255.;
    };
    return {channel(0), channel(1), channel(2), 1.};
}

int byteOf(double v) {
    return static_cast<int>((v < 0 ? 0 : v > 1 ? 1 : v) * 255. + 0.5);
}

bool sameColour(const t_jrgba &a, const t_jrgba &b) {
    return byteOf(a.red) == byteOf(b.red) && byteOf(a.green) == byteOf(b.green) &&
           byteOf(a.blue) == byteOf(b.blue);
}

std::string toText(const t_jrgba &c) {
    char text[64];
    if (byteOf(c.alpha) == 255)
        std::snprintf(text, sizeof text, "#%02x%02x%02x", byteOf(c.red), byteOf(c.green),
                      byteOf(c.blue));
    else
        std::snprintf(text, sizeof text, "rgba(%d,%d,%d,%.3f)", byteOf(c.red), byteOf(c.green),
                      byteOf(c.blue), c.alpha);
    return text;
}

} // namespace

extern "C" {

t_jsvg *jsvg_create_from_file(const char *filename, short path) {
    char full[MAX_PATH_CHARS];
    if (!filename || path_toabsolutesystempath(path, filename, full) != MAX_ERR_NONE) {
        error("jsvg: no file %s", filename ? filename : "(none)");
        return nullptr;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        error("jsvg: %s cannot be read", full);
        return nullptr;
    }
    return fromText(text.str(), full);
}

t_jsvg *jsvg_create_from_xmlstring(const char *svgXML) {
    if (!svgXML)
        return nullptr;
    try {
        return fromText(svgXML, "the text");
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// The intrinsic size in pixels; a drawing that gives only a viewBox is that size; one that
// gives neither is 0 by 0.
void jsvg_get_size(t_jsvg *svg, double *width, double *height) {
    double w = 0, h = 0;
    if (svg && !rsvg_handle_get_intrinsic_size_in_pixels(svg->handle, &w, &h)) {
        gboolean hasViewBox = FALSE;
        RsvgRectangle box = {0, 0, 0, 0};
        rsvg_handle_get_intrinsic_dimensions(svg->handle, nullptr, nullptr, nullptr, nullptr,
                                             &hasViewBox, &box);
        w = hasViewBox ? box.width : 0;
        h = hasViewBox ? box.height : 0;
    }
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void jsvg_destroy(t_jsvg *svg) {
    delete svg;
}

// At its size, its top left corner at the context's origin.
void jsvg_render(t_jsvg *svg, t_jgraphics *g) {
    if (!svg || !g || !g->cr)
        return;
    double w = 0, h = 0;
    jsvg_get_size(svg, &w, &h);
    const RsvgRectangle viewport = {0, 0, w, h};
    cairo_save(g->cr);
    rsvg_handle_render_document(svg->handle, g->cr, &viewport, nullptr);
    cairo_restore(g->cr);
}

// Fitted to the rectangle: the document's own area with JGRAPHICS_JSVG_USE_CONTENT_AREA (its
// viewBox, its aspect kept), else the area its shapes cover, stretched to fill the rectangle.
// The image effect, which the platform marks unfinished, is not applied.
void jgraphics_draw_jsvg(t_jgraphics *g, t_jsvg *svg, t_rect *r, int flags, double opacity) {
    if (!svg || !g || !g->cr || !r || r->width <= 0 || r->height <= 0)
        return;
    cairo_t *cr = g->cr;
    cairo_save(cr);
    const bool fade = opacity < 1.;
    if (fade)
        cairo_push_group(cr);
    if (flags & JGRAPHICS_JSVG_USE_CONTENT_AREA) {
        const RsvgRectangle viewport = {r->x, r->y, r->width, r->height};
        rsvg_handle_render_document(svg->handle, cr, &viewport, nullptr);
    } else {
        double w = 0, h = 0;
        jsvg_get_size(svg, &w, &h);
        const RsvgRectangle document = {0, 0, w > 0 ? w : 1, h > 0 ? h : 1};
        RsvgRectangle ink = {0, 0, 0, 0}, logical = {0, 0, 0, 0};
        if (!rsvg_handle_get_geometry_for_layer(svg->handle, nullptr, &document, &ink, &logical,
                                                nullptr) ||
            ink.width <= 0 || ink.height <= 0)
            ink = document;
        cairo_translate(cr, r->x, r->y);
        cairo_scale(cr, r->width / ink.width, r->height / ink.height);
        cairo_translate(cr, -ink.x, -ink.y);
        rsvg_handle_render_document(svg->handle, cr, &document, nullptr);
    }
    if (fade) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity > 0 ? opacity : 0);
    }
    cairo_restore(cr);
}

t_jsvg_remap *jsvg_remap_create(t_jsvg *svg) {
    if (!svg)
        return nullptr;
    auto *r = new (std::nothrow) t_jsvg_remap();
    if (!r)
        return nullptr;
    try {
        r->xml = svg->xml;
    } catch (const std::bad_alloc &) {
        delete r;
        return nullptr;
    }
    return r;
}

void jsvg_remap_addcolor(t_jsvg_remap *r, t_jrgba *src, t_jrgba *dst) {
    if (!r || !src || !dst)
        return;
    try {
        r->colours.emplace_back(*src, *dst);
    } catch (const std::bad_alloc &) {
        error("jsvg: out of memory: a colour of the remap was not added");
    }
}

void jsvg_remap_addsinglecolor(t_jsvg_remap *r, t_jrgba *dst) {
    if (!r || !dst)
        return;
    r->single = true;
    r->to = *dst;
}

// A new image (the caller's, for jsvg_destroy) with the colours written "#rgb" or "#rrggbb"
// swapped: each one of the remap's source colours becomes its destination, or every one the
// single colour. Colours written by name or as rgb() stay as they are.
void jsvg_remap_perform(t_jsvg_remap *r, t_jsvg **remapped) {
    if (!remapped)
        return;
    *remapped = nullptr;
    if (!r)
        return;
    try {
        static const std::regex hex("#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})(?![0-9a-fA-F])");
        std::string out;
        auto last = r->xml.cbegin();
        for (std::sregex_iterator it(r->xml.cbegin(), r->xml.cend(), hex), end; it != end; ++it) {
            const std::smatch &m = *it;
            out.append(last, m[0].first);
            last = m[0].second;
            std::string text = m.str();
            if (r->single) {
                text = toText(r->to);
            } else {
                const t_jrgba colour = fromHex(text);
                for (const auto &pair : r->colours)
                    if (sameColour(pair.first, colour)) {
                        text = toText(pair.second);
                        break;
                    }
            }
            out += text;
        }
        out.append(last, r->xml.cend());
        *remapped = fromText(std::move(out), "the remapped image");
    } catch (const std::exception &) {
        error("jsvg: the remap could not be made");
    }
}

void jsvg_remap_destroy(t_jsvg_remap *r) {
    delete r;
}

} // extern "C"
