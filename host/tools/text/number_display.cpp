#include "text/number_display.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace maxhost_tool {

namespace {

// Whole values beyond this are shown at this size: a box is a few digits wide, and the
// conversions below stay within long long.
constexpr double kLargest = 1e15;

// The digits of `magnitude` in `base`, at least `width` of them, each digit shifted by `first`
// ('0' or '1').
std::string digits(unsigned long long magnitude, unsigned base, char first, std::size_t width = 1) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        const unsigned d = static_cast<unsigned>(magnitude % base);
        text.insert(text.begin(), first == '0' ? kDigits[d] : static_cast<char>(first + d));
        magnitude /= base;
    } while (magnitude > 0 || text.size() < width);
    return text;
}

std::string noteName(long long value, long long octave_of_zero) {
    static const char *const kNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                         "F#", "G",  "G#", "A",  "A#", "B"};
    // Floor division, so that -1 is the B below C of the lowest octave.
    long long octave = value / 12, step = value % 12;
    if (step < 0) {
        step += 12;
        octave -= 1;
    }
    return kNames[step] + std::to_string(octave + octave_of_zero);
}

std::string floatText(double v, long decimal_places) {
    char text[64];
    if (std::isnan(v))
        return "nan";
    v = std::clamp(v, -kLargest, kLargest);
    if (decimal_places > 0) {
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(std::min(decimal_places, 17L)),
                      v);
        return text;
    }
    std::snprintf(text, sizeof text, "%g", v);
    const std::string shown = text;
    return shown.find_first_of(".e") == std::string::npos ? shown + "." : shown;
}

} // namespace

// Max's reference names the formats without showing every one; the hexadecimal form here is
// upper-case digits without a prefix, and a negative value in hex, octal or binary carries a
// minus sign before the digits of its magnitude.
std::string numberDisplayText(double value, long format, long decimal_places) {
    if (format == static_cast<long>(NumberFormat::decimal_float))
        return floatText(value, decimal_places);
    const long long whole =
        std::isnan(value) ? 0 : static_cast<long long>(std::clamp(value, -kLargest, kLargest));
    const std::string sign = whole < 0 ? "-" : "";
    const unsigned long long magnitude = whole < 0 ? 0ull - static_cast<unsigned long long>(whole)
                                                   : static_cast<unsigned long long>(whole);
    switch (static_cast<NumberFormat>(format)) {
    case NumberFormat::hex: return sign + digits(magnitude, 16, '0');
    case NumberFormat::roland_octal: return sign + digits(magnitude, 8, '1', 2);
    case NumberFormat::binary: return sign + digits(magnitude, 2, '0');
    case NumberFormat::midi_note: return noteName(whole, -2);
    case NumberFormat::note: return noteName(whole, -1);
    case NumberFormat::decimal:
    case NumberFormat::decimal_float: break;
    }
    return std::to_string(whole);
}

} // namespace maxhost_tool
