// The sample an inlet that takes a signal or a number gives at index i: the signal's while one
// is connected, else the number. A template flag, so that each combination of connected
// inlets gets its own perform routine and the loop holds no test.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_SIGNAL_OR_NUMBER_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_SIGNAL_OR_NUMBER_H

namespace maxhost_tool {

template <bool IsSignal>
inline double signalOrNumber(const double *signal, double number, long i) {
    if constexpr (IsSignal)
        return signal[i];
    else
        return number;
}

} // namespace maxhost_tool

#endif
