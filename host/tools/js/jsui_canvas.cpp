// The canvas on a cairo image surface (ARGB32).
#include "js/jsui_canvas.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

namespace maxhost_tool {

// Keeps one ARGB32 cairo image and at most one open drawing context on it. begin() clears the
// image and hands out a context, end() closes it and flushes, and png() and pixel() read the
// result. A change of size closes the drawing too, so a context must not be used after it.
int canvasSide(double side) {
    if (!std::isfinite(side))
        return 64;
    return static_cast<int>(std::clamp(std::lround(side), 1L, 4096L));
}

// If cairo cannot make the image, surface_ stays null and both sides stay 0.
JsuiCanvas::JsuiCanvas(int width, int height) : width_(0), height_(0) {
    resize(width, height);
}

JsuiCanvas::~JsuiCanvas() {
    end();
    if (surface_)
        cairo_surface_destroy(surface_);
}

bool JsuiCanvas::resize(int width, int height) {
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    if (surface_ && width == width_ && height == height_)
        return true;
    // Made before the old surface is released, so a failure leaves the old image, size and open
    // drawing as they were.
    cairo_surface_t *made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        return false;
    }
    end();
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = made;
    width_ = width;
    height_ = height;
    return true;
}

cairo_t *JsuiCanvas::begin() {
    end();
    if (!surface_)
        return nullptr;
    drawing_ = cairo_create(surface_);
    // Save and restore confine CLEAR to this paint; left set, it would make the caller's drawing
    // erase.
    cairo_save(drawing_);
    cairo_set_operator(drawing_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(drawing_);
    cairo_restore(drawing_);
    return drawing_;
}

void JsuiCanvas::end() {
    if (!drawing_)
        return;
    cairo_destroy(drawing_);
    drawing_ = nullptr;
    // pixel() reads the surface's memory directly, so pending drawing must reach it first.
    cairo_surface_flush(surface_);
}

std::string JsuiCanvas::png() const {
    std::string bytes;
    if (!surface_)
        return bytes;
    cairo_surface_write_to_png_stream(
        surface_,
        [](void *closure, const unsigned char *data, unsigned int length) {
            static_cast<std::string *>(closure)->append(reinterpret_cast<const char *>(data),
                                                        length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    return bytes;
}

std::uint32_t JsuiCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    const unsigned char *row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    const std::uint32_t p = reinterpret_cast<const std::uint32_t *>(row)[x];
    const std::uint32_t a = p >> 24;
    if (a == 0)
        return 0;
    // cairo keeps colours multiplied by alpha; the caller wants them as drawn.
    auto channel = [&](int shift) {
        // Adding a / 2 rounds to nearest: 64 stored at alpha 128 gives (16320 + 64) / 128 = 128.
        return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a);
    };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace maxhost_tool
