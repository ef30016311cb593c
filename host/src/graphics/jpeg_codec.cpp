// JPEG images through gdk-pixbuf (already a dependency of librsvg): decoded into cairo's ARGB32
// pixels, and encoded from them.
#include "graphics/jpeg_codec.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>

namespace maxhost {

// Converts between JPEG bytes and cairo image surfaces, copying pixel by pixel through a
// gdk-pixbuf. Decoding goes ahead only if the leading bytes match, then hands the whole buffer to
// a loader and packs its RGB bytes into 32-bit premultiplied pixels on a new surface the caller
// owns. Encoding goes the other way, flattening the surface onto white before saving it into the
// caller's vector.
bool looksLikeJpeg(const unsigned char *data, std::size_t size) {
    return data && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

cairo_surface_t *decodeJpeg(const unsigned char *data, std::size_t size) {
    if (!looksLikeJpeg(data, size))
        return nullptr;
    GdkPixbufLoader *loader = gdk_pixbuf_loader_new_with_type("jpeg", nullptr);
    if (!loader)
        return nullptr;
    const bool read = gdk_pixbuf_loader_write(loader, data, size, nullptr);
    // Closing marks the end of the data, and a loader must be closed before its last unref, so
    // this runs even when the write failed.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf *pixbuf = read && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    cairo_surface_t *surface = nullptr;
    if (pixbuf) {
        const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
        const int channels = gdk_pixbuf_get_n_channels(pixbuf);
        // Rows may be padded, so each row is found by its stride and not by width times channels.
        const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
        const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
        const guchar *pixels = gdk_pixbuf_read_pixels(pixbuf);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && pixels && channels >= 3) {
            // Cairo must finish pending drawing before its pixels are touched directly, and be
            // told afterwards that they changed.
            cairo_surface_flush(surface);
            unsigned char *dst = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            for (int y = 0; y < h; ++y) {
                const guchar *src = pixels + static_cast<std::ptrdiff_t>(y) * rowstride;
                auto *row = reinterpret_cast<std::uint32_t *>(dst + y * stride);
                for (int x = 0; x < w; ++x, src += channels) {
                    const unsigned a = alpha ? src[3] : 255;
                    // cairo's pixels hold colour premultiplied by alpha
                    const unsigned r = src[0] * a / 255, g = src[1] * a / 255, b = src[2] * a / 255;
                    // One native-endian word with alpha in the top byte. A red of 200 at alpha 128
                    // is stored as 200 * 128 / 255 = 100.
                    row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                }
            }
            cairo_surface_mark_dirty(surface);
        }
    }
    // Dropping the loader can free the pixbuf, so this has to come after the copy.
    g_object_unref(loader); // the pixbuf is the loader's
    return surface;
}

bool encodeJpeg(cairo_surface_t *surface, std::vector<unsigned char> &out) {
    // The pixel accessors below work on image surfaces only.
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const int w = cairo_image_surface_get_width(surface),
              h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0 ||
        (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24 &&
         format != CAIRO_FORMAT_A8))
        return false;
    GdkPixbuf *pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
    if (!pixbuf)
        return false;
    const unsigned char *src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    guchar *dst = gdk_pixbuf_get_pixels(pixbuf);
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < h; ++y) {
        guchar *d = dst + static_cast<std::ptrdiff_t>(y) * rowstride;
        for (int x = 0; x < w; ++x, d += 3) {
            unsigned r, g, b, a;
            if (format == CAIRO_FORMAT_A8) {
                // This format holds alpha alone, so it is drawn as black: alpha 255 comes out
                // black and 0 white.
                a = src[y * stride + x];
                r = g = b = 0;
            } else {
                const std::uint32_t p =
                    reinterpret_cast<const std::uint32_t *>(src + y * stride)[x];
                // The top byte of an RGB24 pixel is unused and may hold anything, so it is not
                // read as alpha.
                a = format == CAIRO_FORMAT_RGB24 ? 255 : p >> 24;
                // Premultiplied channels do not exceed alpha, which keeps the sums below within a
                // byte: full red at alpha 128 is stored as 128, 0, 0 and becomes 255, 127, 127.
                r = (p >> 16) & 0xff;
                g = (p >> 8) & 0xff;
                b = p & 0xff;
            }
            // JPEG has no alpha: the premultiplied colour over white.
            d[0] = static_cast<guchar>(r + 255 - a);
            d[1] = static_cast<guchar>(g + 255 - a);
            d[2] = static_cast<guchar>(b + 255 - a);
        }
    }
    gchar *buffer = nullptr;
    gsize size = 0;
    const bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality",
                                                 "90", nullptr);
    g_object_unref(pixbuf);
    bool ok = false;
    if (saved && buffer) {
        // Growing the vector can throw; catching it here turns that into false and still lets the
        // buffer be freed.
        try {
            out.assign(reinterpret_cast<unsigned char *>(buffer),
                       reinterpret_cast<unsigned char *>(buffer) + size);
            ok = true;
        } catch (...) {
        }
    }
    // g_free ignores null, so this also serves a save that produced no buffer.
    g_free(buffer);
    return ok;
}

} // namespace maxhost
