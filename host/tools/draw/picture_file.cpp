// SVG text to PNG and PDF: librsvg draws it onto cairo's image and PDF surfaces at the size the
// picture declares (one pixel of the patch a pixel of the PNG, a point of the PDF).
#include "draw/picture_file.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "draw/picture_format.h"
#include "maxhost/safe_files.h"

namespace maxhost_tool {

// Only the last extension counts, compared in lower case: "out/Patch.PNG" is png, while
// "patch.svg.bak" and a name with no extension are unknown.
PictureFormat pictureFormat(const std::string &path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // std::tolower is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (ext == ".png")
        return PictureFormat::png;
    if (ext == ".svg")
        return PictureFormat::svg;
    if (ext == ".pdf")
        return PictureFormat::pdf;
    return PictureFormat::unknown;
}

namespace {

// Collects what cairo writes, so that the file is written whole through the host's one
// writer (a temporary file renamed over the target), never streamed in place.
cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
    // Cairo calls this from C code, which an exception must not cross; a failed append becomes a
    // cairo status instead.
    try {
        static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data), length);
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Renders into memory first and writes the file last, so a drawing that fails leaves the target as
// it was. On failure `problem` says why.
bool drawSvg(const std::string &svg, PictureFormat format, const std::string &path,
             std::string &problem) {
    GError *error = nullptr;
    RsvgHandle *handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8 *>(svg.data()), svg.size(), &error);
    if (!handle) {
        problem =
            std::string("the picture cannot be drawn: ") + (error ? error->message : "not SVG");
        if (error)
            g_error_free(error);
        return false;
    }
    std::string bytes;
    double w = 0, h = 0;
    // A picture with no usable size gets a 1 by 1 surface.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0)
        w = h = 1;
    // A PNG needs whole pixels, so a width of 100.2 becomes 101 and nothing is cut off; a PDF
    // keeps the fraction. The PDF surface holds a pointer to `bytes`, which must outlive it.
    cairo_surface_t *surface =
        format == PictureFormat::png
            ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(w)),
                                         static_cast<int>(std::ceil(h)))
            : cairo_pdf_surface_create_for_stream(appendBytes, &bytes, w, h);
    cairo_t *cr = cairo_create(surface);
    const RsvgRectangle viewport = {0, 0, w, h};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!ok) {
        problem = std::string("the picture cannot be drawn: ") +
                  (error ? error->message : "librsvg refused it");
        if (error)
            g_error_free(error);
    }
    cairo_destroy(cr);
    // The image surface holds only pixels; they are encoded into `bytes` here. A PDF streams there
    // by itself.
    if (ok && format == PictureFormat::png &&
        cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        problem = "cannot write " + path;
        ok = false;
    }
    // Finishing makes cairo write out the rest of the PDF, so it has to come before both the
    // status check and the use of `bytes`. A failed append in the PDF stream shows up in that
    // status.
    cairo_surface_finish(surface);
    if (ok && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        problem = "cannot write " + path;
        ok = false;
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok && maxhost::writeWholeFile(path, bytes, problem);
}

} // namespace

// SVG text is written as it stands, without passing through librsvg; an unknown extension writes
// nothing and sets `problem`.
bool writePictureFile(const std::string &svg, const std::string &path, std::string &problem) {
    const PictureFormat format = pictureFormat(path);
    switch (format) {
    case PictureFormat::svg: return maxhost::writeWholeFile(path, svg, problem);
    case PictureFormat::png:
    case PictureFormat::pdf: return drawSvg(svg, format, path, problem);
    case PictureFormat::unknown: break;
    }
    problem = "the picture's name must end in .svg, .png or .pdf";
    return false;
}

} // namespace maxhost_tool
