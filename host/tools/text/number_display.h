// The text a number box shows for its value, in the box's "format" and, for floats, its
// "numdecimalplaces".
#ifndef MAXHOST_TOOL_NUMBER_DISPLAY_H
#define MAXHOST_TOOL_NUMBER_DISPLAY_H

#include <string>

namespace maxhost_tool {

// The values of a number box's "format" attribute.
enum class NumberFormat : long {
    decimal = 0,
    hex = 1,
    roland_octal = 2, // digits 1 to 8: 0 shows as 11, 63 as 88
    binary = 3,
    midi_note = 4, // 60 shows as C3
    note = 5,      // 60 shows as C4
    decimal_float = 6,
};

// `value` as a box of `format` shows it. An integer format shows the whole part of the value;
// decimal_float shows a float, with `decimal_places` decimals when it is above 0 and the
// shortest of %g otherwise ("0.", "2.5"). A format number this list does not know (a newer
// Max's list and text formats, a broken file) shows the value in decimal, so a box never
// shows nothing.
std::string numberDisplayText(double value, long format, long decimal_places);

} // namespace maxhost_tool

#endif
