// Image surfaces as PNG and JPEG files: read from a file of a folder, from the bytes of one or
// from their base64 text, written to a file, into memory or as base64 text.
#include "graphics/graphics_record.h"
#include "graphics/jpeg_codec.h"

#include "ext.h"
#include "ext_path.h"
#include "ext_sysmem.h"
#include "maxhost/safe_files.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <glib.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The file's path on disk: in the folder `path`, or found on the search path when path is 0.
bool filePath(const char *filename, short path, std::string &out) {
    if (!filename || !*filename)
        return false;
    char name[MAX_PATH_CHARS];
    std::strncpy(name, filename, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    short folder = path;
    if (folder == 0) {
        t_fourcc type = 0;
        if (locatefile_extended(name, &folder, &type, nullptr, 0) != 0)
            return false;
    }
    char full[MAX_PATH_CHARS];
    if (path_toabsolutesystempath(folder, name, full) != MAX_ERR_NONE)
        return false;
    out = full;
    return true;
}

struct ReadCursor {
    const unsigned char *data;
    unsigned long left;
};

cairo_status_t readBytes(void *closure, unsigned char *data, unsigned int length) {
    auto *c = static_cast<ReadCursor *>(closure);
    if (length > c->left)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, c->data, length);
    c->data += length;
    c->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendBytes(void *closure, const unsigned char *data, unsigned int length) {
    auto *out = static_cast<std::vector<unsigned char> *>(closure);
    try {
        out->insert(out->end(), data, data + length);
    } catch (...) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The file's path to write: in the folder `path`, or as given when path is 0.
bool writePath(const char *filename, short path, char (&full)[MAX_PATH_CHARS]) {
    if (!filename)
        return false;
    if (path == 0) {
        std::snprintf(full, sizeof full, "%s", filename);
        return true;
    }
    return path_toabsolutesystempath(path, filename, full) == MAX_ERR_NONE;
}

// A PNG or a JPEG (told by its first bytes): null for another kind or broken data.
t_jsurface *surfaceFromBytes(const unsigned char *data, unsigned long size) {
    if (maxhost::looksLikeJpeg(data, size))
        return maxhost::wrapSurface(maxhost::decodeJpeg(data, size));
    ReadCursor cursor{data, size};
    return maxhost::wrapSurface(cairo_image_surface_create_from_png_stream(readBytes, &cursor));
}

bool fileBytes(t_jsurface *surf, long fmt, std::vector<unsigned char> &bytes) {
    if (!surf || !surf->surface)
        return false;
    if (fmt == JGRAPHICS_FILEFORMAT_JPEG)
        return maxhost::encodeJpeg(surf->surface, bytes);
    return fmt == JGRAPHICS_FILEFORMAT_PNG &&
           cairo_surface_write_to_png_stream(surf->surface, appendBytes, &bytes) ==
               CAIRO_STATUS_SUCCESS &&
           !bytes.empty();
}

} // namespace

extern "C" {

// PNG and JPEG files, told apart by their first bytes rather than their names.
t_jsurface *jgraphics_image_surface_create_from_file(const char *filename, short path) {
    std::string file;
    if (!filePath(filename, path, file))
        return nullptr;
    // Through the host's one reader: a pipe or device is refused (never waited on), and a
    // file past the whole-file limit is not read.
    std::string bytes, why;
    if (!maxhost::readWholeFile(file, bytes, why)) {
        error("jgraphics_image_surface_create_from_file: %s", why.c_str());
        return nullptr;
    }
    return bytes.empty() ? nullptr
                         : surfaceFromBytes(reinterpret_cast<const unsigned char *>(bytes.data()),
                                            bytes.size());
}

// The platform shares one surface among the callers of a file; a surface of one's own each
// time draws the same and lets each caller destroy what it got.
t_jsurface *jgraphics_image_surface_create_referenced(const char *filename, short path) {
    return jgraphics_image_surface_create_from_file(filename, path);
}

t_jsurface *jgraphics_image_surface_create_from_filedata(const void *data, unsigned long datalen) {
    if (!data || datalen == 0)
        return nullptr;
    return surfaceFromBytes(static_cast<const unsigned char *>(data), datalen);
}

// The base64 text of a PNG or JPEG file; datalen counts its characters.
t_jsurface *jgraphics_image_surface_create_from_base64(const char *base64, unsigned long datalen) {
    if (!base64 || datalen == 0)
        return nullptr;
    std::string text;
    try {
        text.assign(base64, datalen);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    gsize size = 0;
    guchar *bytes = g_base64_decode(text.c_str(), &size);
    t_jsurface *s = bytes && size > 0 ? surfaceFromBytes(bytes, size) : nullptr;
    g_free(bytes);
    return s;
}

t_max_err jgraphics_image_surface_writejpeg(t_jsurface *surface, const char *filename, short path) {
    char full[MAX_PATH_CHARS];
    std::vector<unsigned char> bytes;
    if (!surface || !writePath(filename, path, full) ||
        !fileBytes(surface, JGRAPHICS_FILEFORMAT_JPEG, bytes))
        return MAX_ERR_GENERIC;
    FILE *f = std::fopen(full, "wb");
    if (!f)
        return MAX_ERR_GENERIC;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err jgraphics_image_surface_writepng(t_jsurface *surface, const char *filename, short path,
                                           long dpi) {
    (void)dpi;
    char full[MAX_PATH_CHARS];
    if (!surface || !surface->surface || !writePath(filename, path, full))
        return MAX_ERR_GENERIC;
    // Made in memory, then written through the host's one writer: a failed write leaves the
    // old picture whole, a pipe is refused and a planted link is not followed.
    std::vector<unsigned char> bytes;
    if (cairo_surface_write_to_png_stream(surface->surface, appendBytes, &bytes) !=
        CAIRO_STATUS_SUCCESS)
        return MAX_ERR_GENERIC;
    std::string why;
    if (!maxhost::writeWholeFile(full, std::string(bytes.begin(), bytes.end()), why)) {
        error("jgraphics_image_surface_writepng: %s", why.c_str());
        return MAX_ERR_GENERIC;
    }
    return MAX_ERR_NONE;
}

void jgraphics_write_image_surface_to_filedata(t_jsurface *surf, long fmt, void **data,
                                               long *size) {
    if (data)
        *data = nullptr;
    if (size)
        *size = 0;
    std::vector<unsigned char> bytes;
    if (!data || !size || !fileBytes(surf, fmt, bytes))
        return;
    char *copy = sysmem_newptr(static_cast<t_ptr_size>(bytes.size()));
    if (!copy)
        return;
    std::memcpy(copy, bytes.data(), bytes.size());
    *data = copy;
    *size = static_cast<long>(bytes.size());
}

// The file's bytes (PNG or JPEG, fmt) as base64 text in memory of sysmem_newptr, the caller's;
// *size counts its characters, without the terminating zero it has.
void jgraphics_write_image_surface_to_base64(t_jsurface *surf, long fmt, char **base64,
                                             long *size) {
    if (base64)
        *base64 = nullptr;
    if (size)
        *size = 0;
    std::vector<unsigned char> bytes;
    if (!base64 || !size || !fileBytes(surf, fmt, bytes))
        return;
    gchar *text = g_base64_encode(bytes.data(), bytes.size());
    const std::size_t length = text ? std::strlen(text) : 0;
    char *copy = text ? sysmem_newptr(static_cast<t_ptr_size>(length + 1)) : nullptr;
    if (copy) {
        std::memcpy(copy, text, length + 1);
        *base64 = copy;
        *size = static_cast<long>(length);
    }
    g_free(text);
}

} // extern "C"
