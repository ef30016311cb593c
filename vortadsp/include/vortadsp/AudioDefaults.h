#pragma once

#include "vortadsp/ColorRGB.h"

namespace vortadsp {

namespace AudioBuffer {
/// Frames per buffer when nothing else is asked for.
constexpr unsigned long DefaultBufferSize = 512;
} // namespace AudioBuffer

namespace AudioWaveformMarker {
/// Black.
extern const ColorRGB DefaultMarkersColor;
} // namespace AudioWaveformMarker

} // namespace vortadsp
