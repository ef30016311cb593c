#pragma once

namespace vortadsp {

/// Facts about how the signal library is built.
class ApiInfos {
public:
    /// Bits of the floating-point type the signal library computes in: 64.
    static int GetFloatingPointPrecision();
};

} // namespace vortadsp
