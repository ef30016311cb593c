/*
 * Turns hexadecimal ARGB text into red, green and blue doubles from 0 to 1, dropping the alpha
 * pair, and compares colours by exact equality.
 */
#include "vortadsp/ColorRGB.h"

namespace vortadsp {

namespace {

constexpr double kOneOver255 = 1.0 / 255.0;

double Component(const String &digits, unsigned long position) {
    // Both digits of the pair must exist; text that ends early gives 0.0 for the component.
    if (position + 1 >= digits.Str().size()) {
        return 0.0;
    }
    const int value = String::HexaToInt(digits[position], digits[position + 1]);
    return value < 0 ? 0.0 : value * kOneOver255;
}

} // namespace

ColorRGB::ColorRGB() = default;

ColorRGB::ColorRGB(double r, double g, double b) : red(r), green(g), blue(b) {}

ColorRGB::ColorRGB(const String &argbHexaText) {
    String digits(argbHexaText);
    digits.RemoveAllOccurence("0x");
    // Positions 0 and 1 hold alpha. In "ff2f4f4f" red is "2f", 47, about 0.184.
    red = Component(digits, 2);
    green = Component(digits, 4);
    blue = Component(digits, 6);
}

ColorRGB::~ColorRGB() {}

bool ColorRGB::operator==(const ColorRGB &other) const {
    return red == other.red && green == other.green && blue == other.blue;
}

bool ColorRGB::operator!=(const ColorRGB &other) const {
    return !(*this == other);
}

} // namespace vortadsp
