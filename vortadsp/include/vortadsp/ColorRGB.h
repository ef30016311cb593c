#pragma once

#include "vortadsp/String.h"

namespace vortadsp {

/// An opaque colour, each component from 0 to 1.
class ColorRGB {
public:
    ColorRGB();
    ColorRGB(double red, double green, double blue);
    /// From "0xAARRGGBB" (alpha ignored): each component is its byte times the
    /// double closest to 1/255. A component whose two digits are missing or not
    /// hexadecimal is 0.
    explicit ColorRGB(const String &argbHexaText);
    ~ColorRGB();

    bool operator==(const ColorRGB &other) const;
    bool operator!=(const ColorRGB &other) const;

    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

} // namespace vortadsp
