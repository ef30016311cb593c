// One UI box painted into a PNG, SVG or PDF surface of cairo, and a PNG file's pixels read back.
#include "draw/box_picture.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "jgraphics.h"
#include "maxhost/safe_files.h"
#include "maxhost/ui_view.h"

namespace maxhost_tool {

namespace {

// Collects what cairo writes (PNG, SVG or PDF bytes), so that the file is written whole
// through the host's one writer, never streamed in place.
cairo_status_t appendPng(void *closure, const unsigned char *data, unsigned int length) {
    try {
        // The closure is the string that gathers the output. An exception must not unwind through
        // cairo's C code, so a failed append goes back as a status, which cairo then reports to
        // the caller.
        static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Once the surface exists and is usable, a failure no longer returns at once: `ok` carries it past
// the remaining steps, so the graphics context and the surface are released on one path and the
// file is written only when everything before it succeeded.
bool writeBoxPicture(t_object *box, const std::string &path, std::string &problem) {
    if (!maxhost_is_ui_box(box)) {
        problem = "it is no UI box: only a box with a paint method has a picture";
        return false;
    }
    t_rect r;
    if (jbox_get_rect_for_view(box, nullptr, &r) != MAX_ERR_NONE) {
        problem = "its rectangle cannot be read";
        return false;
    }
    const PictureFormat format = pictureFormat(path);
    // A side below 1 is raised to 1, so that the surface has an area to paint on. PNG rounds up to
    // whole pixels (20.5 gives 21), while SVG and PDF keep the fraction.
    const double w = std::max(r.width, 1.), h = std::max(r.height, 1.);
    cairo_surface_t *surface = nullptr;
    std::string bytes;
    // The vector surfaces are tied to `bytes` from the start, the PNG one only holds pixels that
    // are encoded after painting. The unknown format returns before a surface exists, so it has
    // nothing to release.
    switch (format) {
    case PictureFormat::png:
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(w)),
                                             static_cast<int>(std::ceil(h)));
        break;
    case PictureFormat::svg:
        surface = cairo_svg_surface_create_for_stream(appendPng, &bytes, w, h);
        break;
    case PictureFormat::pdf:
        surface = cairo_pdf_surface_create_for_stream(appendPng, &bytes, w, h);
        break;
    case PictureFormat::unknown:
        problem = "the picture's name must end in .png, .svg or .pdf";
        return false;
    }
    // On failure cairo hands back a surface in an error state, not null, so the status is what
    // tells, and that surface is destroyed too.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        problem = "cannot write " + path;
        return false;
    }
    t_jgraphics *g = maxhost_jgraphics_on_cairo(surface);
    const t_max_err painted =
        g ? maxhost_paint_box(box, g, 0, 0) : static_cast<t_max_err>(MAX_ERR_OUT_OF_MEM);
    jgraphics_destroy(g);
    cairo_surface_flush(surface);
    bool ok = painted == MAX_ERR_NONE;
    if (!ok)
        problem = g ? "it has no paint method" : "no memory for the picture";
    if (ok && format == PictureFormat::png &&
        cairo_surface_write_to_png_stream(surface, appendPng, &bytes) != CAIRO_STATUS_SUCCESS) {
        problem = "cannot write " + path;
        ok = false;
    }
    // Finishing makes cairo emit what is left of an SVG or PDF, so `bytes` is complete only from
    // here on. It must come after the PNG encoding, which needs a live surface, and before the
    // status check, which catches a failed append in a vector stream.
    cairo_surface_finish(surface);
    if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        problem = "cannot write " + path;
        ok = false;
    }
    cairo_surface_destroy(surface);
    if (ok && !maxhost::writeWholeFile(path, bytes, problem))
        ok = false;
    return ok;
}

std::string boxPng(t_object *box, double width, double height) {
    // The negated comparisons also turn away NaN. The upper limit keeps a side at 20000 pixels at
    // most after doubling.
    if (!maxhost_is_ui_box(box) || !(width > 0) || !(height > 0) || width > 1e4 || height > 1e4)
        return std::string();
    constexpr double kScale = 2;
    cairo_surface_t *surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width * kScale)),
                                   static_cast<int>(std::ceil(height * kScale)));
    // The device scale lets the box paint in its own units on the larger surface: a width of 30.2
    // gets 61 pixels, and the painting still spans 30.2 units.
    cairo_surface_set_device_scale(surface, kScale, kScale);
    std::string png;
    t_jgraphics *g = maxhost_jgraphics_on_cairo(surface);
    if (g && maxhost_paint_box(box, g, 0, 0) == MAX_ERR_NONE) {
        cairo_surface_flush(surface);
        if (cairo_surface_write_to_png_stream(surface, appendPng, &png) != CAIRO_STATUS_SUCCESS)
            png.clear();
    }
    jgraphics_destroy(g);
    cairo_surface_destroy(surface);
    return png;
}

namespace {

struct PngCursor {
    const std::string *bytes;
    std::size_t at;
};

cairo_status_t readPng(void *closure, unsigned char *data, unsigned int length) {
    auto *c = static_cast<PngCursor *>(closure);
    // `at` never passes the size, so the subtraction cannot wrap. Cairo needs exactly `length`
    // bytes and has no way to be told of fewer, so a short rest is an error.
    if (c->bytes->size() - c->at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, c->bytes->data() + c->at, length);
    c->at += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool pictureFilePixel(const std::string &path, int x, int y, int rgba[4], std::string &problem) {
    // Read through the host's one reader (a pipe is refused, never waited on).
    std::string bytes, why;
    if (!maxhost::readWholeFile(path, bytes, why)) {
        problem = why;
        return false;
    }
    PngCursor cursor{&bytes, 0};
    cairo_surface_t *s = cairo_image_surface_create_from_png_stream(readPng, &cursor);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        problem = "cannot read the PNG picture " + path;
        return false;
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (x < 0 || y < 0 || x >= w || y >= h) {
        cairo_surface_destroy(s);
        problem = "the point is outside the picture (" + std::to_string(w) + " x " +
                  std::to_string(h) + ")";
        return false;
    }
    // Rows are stepped by cairo's stride, which may exceed 4 bytes times the width.
    const unsigned char *row = cairo_image_surface_get_data(s) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    uint32_t p;
    std::memcpy(&p, row + 4 * x, 4);
    // In RGB24 the top byte of a pixel is undefined, so it must not be read as alpha.
    const bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    const int a = opaque ? 255 : static_cast<int>(p >> 24);
    // Cairo stores colours multiplied by alpha, and this divides it out again: 64 stored at alpha
    // 128 gives 127.5, rounded to 128. Alpha 0 would divide by zero and gives 0.
    auto channel = [&](int shift) {
        const int c = static_cast<int>((p >> shift) & 0xff);
        return a == 0 ? 0 : std::min(255, static_cast<int>(std::lround(c * 255.0 / a)));
    };
    rgba[0] = channel(16);
    rgba[1] = channel(8);
    rgba[2] = channel(0);
    rgba[3] = a;
    cairo_surface_destroy(s);
    return true;
}

} // namespace maxhost_tool
