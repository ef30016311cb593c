// The phase of the oscillators (cycle~, phasor~): a number of cycles kept within [0, 1).
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_UNIT_PHASE_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_UNIT_PHASE_H

#include <cmath>

namespace maxhost_tool {

// v less its whole cycles, in [0, 1): v itself on the common path. A value so close below a
// whole number that the difference rounds to 1 is 0, and NaN is 0, so a table index stays in
// range whatever reaches the inlet.
inline double wrap_phase(double v) {
    if (v >= 0 && v < 1)
        return v;
    const double w = v - std::floor(v);
    return w >= 0 && w < 1 ? w : 0;
}

} // namespace maxhost_tool

#endif
