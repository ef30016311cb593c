// Text as a patch picture shows it: XML-safe, measured and wrapped the way a box lays out its
// text in Arial.
#ifndef MAXHOST_TOOL_PATCH_SVG_TEXT_H
#define MAXHOST_TOOL_PATCH_SVG_TEXT_H

#include <string>
#include <string_view>
#include <vector>

namespace maxhost_tool {

// Text that can stand in XML character data and attribute values: & < > " ' as entities;
// bytes that are not UTF-8, and control characters that XML 1.0 forbids, as U+FFFD, so a
// box with any text still gives a well-formed picture.
std::string xmlEscaped(std::string_view text);

// A number as short, stable text: two decimals at most, no trailing zeros, never "-0" (what
// "%.2f" writes, trimmed). Values beyond ten billion are held there, and one that is not
// finite is 0; the layout keeps coordinates within a billion, the bound only keeps text short.
std::string svgNumber(double v);

// The advance width of the text in Arial at size px. The widths are the font's own per
// character; characters outside ASCII count as a digit's width, a fair mean for the picture.
double arialTextWidth(std::string_view text, double size);

// The lines of the text as a box of the given text width shows them: broken at each line
// break (\n, \r\n, or \r as Max on the Mac writes it), then at spaces so that no line is wider than width; a word wider than width stands alone on
// its line (Max does not split words either).
std::vector<std::string> wrappedLines(std::string_view text, double width, double size);

} // namespace maxhost_tool

#endif
