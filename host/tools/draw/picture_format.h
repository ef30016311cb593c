// The formats a picture file can have, by its name's extension.
#ifndef MAXHOST_TOOL_PICTURE_FORMAT_H
#define MAXHOST_TOOL_PICTURE_FORMAT_H

#include <string>

namespace maxhost_tool {

enum class PictureFormat { png, svg, pdf, unknown };

// By the extension, in any case: .png, .svg, .pdf (draw/picture_file.cpp).
PictureFormat pictureFormat(const std::string &path);

} // namespace maxhost_tool

#endif
