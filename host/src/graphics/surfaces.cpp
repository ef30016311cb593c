// Image surfaces: made empty or on a caller's pixels, referenced and released, their pixels
// read and written, and drawn into a context.
#include "graphics/graphics_record.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace maxhost {

// Takes over the caller's reference to the cairo surface: it ends up in the returned t_jsurface or
// is destroyed here, so a caller that gets null has nothing left to release.
t_jsurface *wrapSurface(cairo_surface_t *surface) {
    if (!surface)
        return nullptr;
    // Cairo's create functions report failure, such as a bad stride or size, by returning a
    // surface in an error state rather than null, so the null test alone would let those through.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    auto *s = new (std::nothrow) t_jsurface;
    if (!s) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    s->surface = surface;
    return s;
}

} // namespace maxhost

namespace {

cairo_format_t cairoFormat(t_jgraphics_format format) {
    switch (format) {
    case JGRAPHICS_FORMAT_RGB24: return CAIRO_FORMAT_RGB24;
    case JGRAPHICS_FORMAT_A8: return CAIRO_FORMAT_A8;
    case JGRAPHICS_FORMAT_ARGB32:
    default: return CAIRO_FORMAT_ARGB32;
    }
}

bool isImage(t_jsurface *s) {
    return s && s->surface && cairo_surface_get_type(s->surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

// One 32-bit pixel, or null outside the surface or for an 8-bit one.
uint32_t *pixelAt(t_jsurface *s, int x, int y) {
    if (!isImage(s))
        return nullptr;
    cairo_surface_t *c = s->surface;
    const cairo_format_t f = cairo_image_surface_get_format(c);
    if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24)
        return nullptr;
    // Checked before any address is formed, since the pointer handed back is read and written with
    // no further test.
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(c) ||
        y >= cairo_image_surface_get_height(c))
        return nullptr;
    unsigned char *data = cairo_image_surface_get_data(c);
    if (!data)
        return nullptr;
    // The stride counts bytes and x counts pixels, so the row is found before the cast and x is
    // added after it. With a stride of 40, pixel (3, 2) starts at byte 2 * 40 + 3 * 4 = 92.
    return reinterpret_cast<uint32_t *>(data + y * cairo_image_surface_get_stride(c)) + x;
}

// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
unsigned char toByte(double v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0., 1.) * 255.));
}

// Pixels that do not carry premultiplied alpha, made so in place, as cairo keeps them.
void premultiply(unsigned char *data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Adding 127 rounds the division to nearest: c = 200 with a = 128 gives (25600 + 127)
            // / 255 = 100. An alpha of 255 leaves c as it was, and an alpha of 0 makes it 0.
            auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (scale((p >> 16) & 0xff) << 16) | (scale((p >> 8) & 0xff) << 8) |
                     scale(p & 0xff);
        }
    }
}

// Cairo draws on the caller's memory without copying it, so data has to stay valid as long as the
// surface does.
t_jsurface *forData(unsigned char *data, t_jgraphics_format format, int width, int height,
                    int stride, method freefun, void *freearg) {
    if (!data || width <= 0 || height <= 0)
        return nullptr;
    t_jsurface *s = maxhost::wrapSurface(
        cairo_image_surface_create_for_data(data, cairoFormat(format), width, height, stride));
    if (!s)
        return nullptr;
    // Recorded only once the surface exists: when null is returned freefun is not called, and the
    // buffer is still the caller's to free.
    s->freefun = freefun;
    s->freearg = freearg;
    return s;
}

} // namespace

extern "C" {

// A width or height of 0 is accepted here, whereas the versions on a caller's pixels refuse it.
t_jsurface *jgraphics_image_surface_create(t_jgraphics_format format, int width, int height) {
    if (width < 0 || height < 0)
        return nullptr;
    return maxhost::wrapSurface(cairo_image_surface_create(cairoFormat(format), width, height));
}

// Not premultiplied, as the platform takes them: converted in the caller's buffer.
t_jsurface *jgraphics_image_surface_create_for_data(unsigned char *data, t_jgraphics_format format,
                                                    int width, int height, int stride,
                                                    method freefun, void *freearg) {
    // The buffer itself is changed, so handing the same pixels in a second time would multiply
    // them by their alpha again.
    if (data && format == JGRAPHICS_FORMAT_ARGB32 && width > 0 && height > 0)
        premultiply(data, width, height, stride);
    return forData(data, format, width, height, stride, freefun, freearg);
}

t_jsurface *jgraphics_image_surface_create_for_data_premult(unsigned char *data,
                                                            t_jgraphics_format format, int width,
                                                            int height, int stride, method freefun,
                                                            void *freearg) {
    return forData(data, format, width, height, stride, freefun, freearg);
}

t_jsurface *jgraphics_surface_reference(t_jsurface *s) {
    if (s)
        ++s->refcount;
    return s;
}

void jgraphics_surface_destroy(t_jsurface *s) {
    // The count drops inside this test, and only the call that brings it to 0 goes on to free
    // anything.
    if (!s || --s->refcount > 0)
        return;
    // Goes before freefun, because the cairo surface still points into the buffer that freefun may
    // release.
    cairo_surface_destroy(s->surface);
    if (s->freefun)
        reinterpret_cast<void (*)(void *)>(s->freefun)(s->freearg);
    delete s;
}

void jgraphics_surface_set_device_offset(t_jsurface *s, double x_offset, double y_offset) {
    if (s && s->surface)
        cairo_surface_set_device_offset(s->surface, x_offset, y_offset);
}

// Either pointer may be null, and without a surface the offset is given as 0, 0.
void jgraphics_surface_get_device_offset(t_jsurface *s, double *x_offset, double *y_offset) {
    double x = 0, y = 0;
    if (s && s->surface)
        cairo_surface_get_device_offset(s->surface, &x, &y);
    if (x_offset)
        *x_offset = x;
    if (y_offset)
        *y_offset = y;
}

int jgraphics_image_surface_get_width(t_jsurface *s) {
    return isImage(s) ? cairo_image_surface_get_width(s->surface) : 0;
}

int jgraphics_image_surface_get_height(t_jsurface *s) {
    return isImage(s) ? cairo_image_surface_get_height(s->surface) : 0;
}

void jgraphics_image_surface_set_pixel(t_jsurface *s, int x, int y, t_jrgba color) {
    cairo_surface_flush(s ? s->surface : nullptr);
    uint32_t *p = pixelAt(s, x, y);
    if (!p)
        return;
    // The same clamped alpha is stored and multiplied into the channels. Red 1 at alpha 0.5 is
    // written as alpha 128 and red 128.
    const double a = std::clamp(color.alpha, 0., 1.);
    *p = static_cast<uint32_t>(toByte(a)) << 24 |
         static_cast<uint32_t>(toByte(color.red * a)) << 16 |
         static_cast<uint32_t>(toByte(color.green * a)) << 8 | toByte(color.blue * a);
    // Cairo cannot see direct writes to its memory, so it has to be told before it next uses the
    // surface.
    cairo_surface_mark_dirty(s->surface);
}

void jgraphics_image_surface_get_pixel(t_jsurface *s, int x, int y, t_jrgba *color) {
    if (!color)
        return;
    *color = {0., 0., 0., 0.};
    // Drawing still pending in cairo has to reach the memory before it is read directly.
    if (s && s->surface)
        cairo_surface_flush(s->surface);
    const uint32_t *p = pixelAt(s, x, y);
    if (!p)
        return;
    // RGB24 leaves the top byte of a pixel unused, so it is not read as alpha.
    const bool opaque = cairo_image_surface_get_format(s->surface) == CAIRO_FORMAT_RGB24;
    const double a = opaque ? 1. : (*p >> 24) / 255.;
    // Avoids dividing by zero below; a fully transparent pixel keeps the 0, 0, 0, 0 already
    // stored.
    if (a <= 0.)
        return;
    // Undoes the premultiplication: a stored red of 64 under an alpha of 128 reads back as 0.5.
    // The limit of 1 covers a channel stored larger than its alpha.
    auto channel = [&](int shift) { return std::min(((*p >> shift) & 0xff) / 255. / a, 1.); };
    *color = {channel(16), channel(8), channel(0), a};
}

// The pixels as cairo keeps them (premultiplied, native-endian 32 bits); the rectangle asked
// for is the caller's to stay inside, and the answer points at its first pixel.
unsigned char *jgraphics_image_surface_lockpixels(t_jsurface *s, int x, int y, int width,
                                                  int height, int *linestride, int *pixelstride) {
    (void)width;
    (void)height;
    if (!isImage(s))
        return nullptr;
    cairo_surface_flush(s->surface);
    unsigned char *data = cairo_image_surface_get_data(s->surface);
    if (!data)
        return nullptr;
    const int stride = cairo_image_surface_get_stride(s->surface);
    const int bytes = cairo_image_surface_get_format(s->surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    if (linestride)
        *linestride = stride;
    if (pixelstride)
        *pixelstride = bytes;
    // Both steps are in bytes: with a stride of 400 and 4-byte pixels, (3, 2) is at 2 * 400 + 3 *
    // 4 = 812.
    return data + y * stride + x * bytes;
}

// Needed after writing through the locked pointer. The whole surface is marked, and data is only
// tested for null, so a failed lock can be passed on.
void jgraphics_image_surface_unlockpixels(t_jsurface *s, unsigned char *data) {
    if (isImage(s) && data)
        cairo_surface_mark_dirty(s->surface);
}

const unsigned char *jgraphics_image_surface_lockpixels_readonly(t_jsurface *s, int x, int y,
                                                                 int width, int height,
                                                                 int *linestride,
                                                                 int *pixelstride) {
    return jgraphics_image_surface_lockpixels(s, x, y, width, height, linestride, pixelstride);
}

// Nothing was written, so there is no change to report to cairo.
void jgraphics_image_surface_unlockpixels_readonly(t_jsurface *s, const unsigned char *data) {
    (void)s;
    (void)data;
}

// Drawn through cairo rather than written to memory, so it works for A8 too, and a device offset
// moves the rectangle, which it does not do for the pixel calls.
void jgraphics_image_surface_clear(t_jsurface *s, int x, int y, int width, int height) {
    if (!s || !s->surface)
        return;
    cairo_t *cr = cairo_create(s->surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
}

void jgraphics_image_surface_draw(t_jgraphics *g, t_jsurface *s, t_rect srcRect, t_rect destRect) {
    if (!g || !s || !s->surface || srcRect.width <= 0 || srcRect.height <= 0)
        return;
    cairo_t *cr = g->cr;
    cairo_save(cr);
    // The current path is not part of what cairo_save keeps: a leftover one would join the clip,
    // and the caller's path is gone afterwards.
    cairo_new_path(cr);
    cairo_rectangle(cr, destRect.x, destRect.y, destRect.width, destRect.height);
    // Clipped before the translate and scale, while destRect is still in the caller's coordinates.
    // This keeps the parts of the image outside srcRect from showing.
    cairo_clip(cr);
    cairo_translate(cr, destRect.x, destRect.y);
    cairo_scale(cr, destRect.width / srcRect.width, destRect.height / srcRect.height);
    // The offset is in source units, as the scale is already set. With srcRect x 10, width 50 and
    // destRect x 100, width 100, the scale is 2: source x 10 lands on 100 and 60 on 200.
    cairo_set_source_surface(cr, s->surface, -srcRect.x, -srcRect.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

// No scaling and no clip of its own: the image's corner goes to the origin of the context's
// current transform, and only the clip already set limits it.
void jgraphics_image_surface_draw_fast(t_jgraphics *g, t_jsurface *s) {
    if (!g || !s || !s->surface)
        return;
    cairo_save(g->cr);
    cairo_set_source_surface(g->cr, s->surface, 0, 0);
    cairo_paint(g->cr);
    cairo_restore(g->cr);
}

} // extern "C"
