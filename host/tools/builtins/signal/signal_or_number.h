// Inlets that take a signal or a number: the sample such an inlet gives at index i, and the
// choice of a perform routine for the inlets connected at compile time. A template flag per
// inlet, so that each combination of connected inlets gets its own routine and the loop holds
// no test.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_SIGNAL_OR_NUMBER_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_SIGNAL_OR_NUMBER_H

#include "z_dsp.h"

namespace maxhost_tool {

template <bool IsSignal>
inline double signalOrNumber(const double *signal, double number, long i) {
    if constexpr (IsSignal)
        return signal[i];
    else
        return number;
}

// Routine<C1, ..., CN>::perform, where Ck tells whether a signal is connected to inlet k of
// count (the dsp64 method's array, from the inlet it points at).
template <template <bool...> class Routine, long N, bool... Known>
t_perfroutine64 routineForInlets(const short *count) {
    if constexpr (static_cast<long>(sizeof...(Known)) == N)
        return Routine<Known...>::perform;
    else
        return count[sizeof...(Known)] ? routineForInlets<Routine, N, Known..., true>(count)
                                       : routineForInlets<Routine, N, Known..., false>(count);
}

} // namespace maxhost_tool

#endif
