// Image surfaces and PNG: read from a file of a folder or from the bytes of one, written to a
// file or into memory.
#include "graphics/graphics_record.h"

#include "ext.h"
#include "ext_path.h"
#include "ext_sysmem.h"
#include "maxhost/safe_files.h"

#include <cstdio>
#include <cstring>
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

} // namespace

extern "C" {

// Only PNG files are read: JPEG needs a decoder the host does not carry (the answer is null
// then, as for a file that is not there).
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
    ReadCursor cursor{reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()};
    return maxhost::wrapSurface(cairo_image_surface_create_from_png_stream(readBytes, &cursor));
}

// The platform shares one surface among the callers of a file; a surface of one's own each
// time draws the same and lets each caller destroy what it got.
t_jsurface *jgraphics_image_surface_create_referenced(const char *filename, short path) {
    return jgraphics_image_surface_create_from_file(filename, path);
}

t_jsurface *jgraphics_image_surface_create_from_filedata(const void *data, unsigned long datalen) {
    if (!data || datalen == 0)
        return nullptr;
    ReadCursor cursor{static_cast<const unsigned char *>(data), datalen};
    return maxhost::wrapSurface(cairo_image_surface_create_from_png_stream(readBytes, &cursor));
}

t_max_err jgraphics_image_surface_writepng(t_jsurface *surface, const char *filename, short path,
                                           long dpi) {
    (void)dpi;
    if (!surface || !surface->surface || !filename)
        return MAX_ERR_GENERIC;
    char full[MAX_PATH_CHARS];
    if (path == 0)
        std::snprintf(full, sizeof full, "%s", filename);
    else if (path_toabsolutesystempath(path, filename, full) != MAX_ERR_NONE)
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
    if (!surf || !surf->surface || !data || !size || fmt != JGRAPHICS_FILEFORMAT_PNG)
        return;
    std::vector<unsigned char> bytes;
    if (cairo_surface_write_to_png_stream(surf->surface, appendBytes, &bytes) !=
            CAIRO_STATUS_SUCCESS ||
        bytes.empty())
        return;
    char *copy = sysmem_newptr(static_cast<t_ptr_size>(bytes.size()));
    if (!copy)
        return;
    std::memcpy(copy, bytes.data(), bytes.size());
    *data = copy;
    *size = static_cast<long>(bytes.size());
}

} // extern "C"
