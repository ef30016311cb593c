// One UI box's painting as a picture file: PNG, SVG or PDF by the file name's extension, drawn
// by the box's own paint method through cairo.
#ifndef MAXHOST_TOOL_BOX_PICTURE_H
#define MAXHOST_TOOL_BOX_PICTURE_H

#include <string>

#include "draw/picture_format.h"
#include "ext.h"

namespace maxhost_tool {

// Writes the box's picture, its size the box's in its view; false with `problem` set when the
// box is no UI box, the extension is none of the three or the file cannot be written.
bool writeBoxPicture(t_object *box, const std::string &path, std::string &problem);

// The box's painting as the bytes of a PNG file, twice its size in pixels (sharp where the
// picture is magnified); empty when it is no UI box or cannot be painted.
std::string boxPng(t_object *box, double width, double height);

// The colour of a pixel of a PNG file, each of red, green, blue and alpha from 0 to 255 (not
// premultiplied); false with `problem` set when the file cannot be read or the point is not
// in the picture.
bool pictureFilePixel(const std::string &path, int x, int y, int rgba[4], std::string &problem);

} // namespace maxhost_tool

#endif
