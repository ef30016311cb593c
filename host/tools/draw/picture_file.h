// A picture written to a file in the format its name asks for: the SVG text as it is, or drawn
// onto a cairo surface for PNG and PDF.
#ifndef MAXHOST_TOOL_PICTURE_FILE_H
#define MAXHOST_TOOL_PICTURE_FILE_H

#include <string>

namespace maxhost_tool {

// .svg, .png or .pdf by `path`'s extension (any case); false with `problem` set for another
// extension, an SVG that cannot be drawn or a file that cannot be written.
bool writePictureFile(const std::string &svg, const std::string &path, std::string &problem);

} // namespace maxhost_tool

#endif
