/*
 * Reports the bit width of double, 64 where it takes eight bytes.
 */
#include "vortadsp/ApiInfos.h"

namespace vortadsp {

int ApiInfos::GetFloatingPointPrecision() {
    return static_cast<int>(8 * sizeof(double));
}

} // namespace vortadsp
