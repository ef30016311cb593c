// The phase of the oscillators (cycle~, phasor~): a number of cycles kept within [0, 1), as a
// double or as a 64-bit fraction of a cycle.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_UNIT_PHASE_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_UNIT_PHASE_H

#include <cmath>
#include <cstdint>

namespace maxhost_tool {

// v less its whole cycles, in [0, 1): v itself on the common path. A value so close below a
// whole number that the difference rounds to 1 is 0, and NaN is 0, so a table index stays in
// range whatever reaches the inlet.
inline double wrapPhase(double v) {
    if (v >= 0 && v < 1)
        return v;
    const double w = v - std::floor(v);
    return w >= 0 && w < 1 ? w : 0;
}

// A phase as a 64-bit fraction of a cycle (2^-64 cycle a unit): additions wrap round by
// themselves and are exact, so a running phase needs no test per sample, and no rounding
// builds up from one sample to the next.
using PhaseFraction = std::uint64_t;

// Any number of cycles as the fraction of its last cycle (what is below 2^-64 cycle is lost).
inline PhaseFraction phaseFraction(double cycles) {
    const double w = wrapPhase(cycles);
    const double kScale = 18446744073709551616.0; // 2^64
    // Through signed 64-bit numbers, which convert from a double in one step: both halves of
    // the cycle give less than 2^63 there (w - 0.5 is exact for w in [0.5, 1)).
    if (w < 0.5)
        return static_cast<PhaseFraction>(static_cast<std::int64_t>(w * kScale));
    return static_cast<PhaseFraction>(static_cast<std::int64_t>((w - 0.5) * kScale)) +
           (PhaseFraction{1} << 63);
}

// The phase in cycles, [0, 1): its upper 53 bits, exactly.
inline double phaseCycles(PhaseFraction p) {
    return static_cast<double>(static_cast<std::int64_t>(p >> 11)) * 0x1p-53;
}

} // namespace maxhost_tool

#endif
