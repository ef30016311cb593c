// JPEG images read and written by gdk-pixbuf, as cairo image surfaces.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace maxhost {

// True when the bytes begin as a JPEG file does.
bool looksLikeJpeg(const unsigned char *data, std::size_t size);
// An ARGB32 surface of the JPEG, or null when gdk-pixbuf cannot read it.
cairo_surface_t *decodeJpeg(const unsigned char *data, std::size_t size);
// The surface as a JPEG file (quality 90, alpha dropped onto white); false when it cannot be.
bool encodeJpeg(cairo_surface_t *surface, std::vector<unsigned char> &out);

} // namespace maxhost
