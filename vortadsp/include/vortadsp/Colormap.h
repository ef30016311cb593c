#pragma once

#include <map>

#include "vortadsp/String.h"

namespace vortadsp {

namespace Colormap {

/// Kinds of colour map; the colour-map code that names them is not part of this library.
enum class Type {};

/// Colour-map names to kinds; empty.
extern std::map<String, Type> colormapTypeMap;

} // namespace Colormap

} // namespace vortadsp
