// What selector~ and gate~ share: the inlet-1 choice of one of their inputs or outlets, and
// their two arguments (how many, and which is open at first).
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_SIGNAL_CHOICE_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_SIGNAL_CHOICE_H

#include "ext.h"
#include "ext_obex.h"

namespace maxhost_tool {

// At most this many inputs (selector~) or outlets (gate~).
constexpr long kMaxSignalChoices = 256;

// What a choice v opens among count: 0 for none (v below 1, or nan), else floor(v), the last
// one above count.
inline long signalChoice(double v, long count) {
    if (!(v >= 1))
        return 0;
    return v < static_cast<double>(count) ? static_cast<long>(v) : count;
}

struct SignalChoiceArguments {
    long count; // 1 to kMaxSignalChoices
    long open;  // 0 to count
};

// Reads "COUNT [OPEN]" (1 and 0 by default); `what` names the choices ("inputs", "outlets")
// in the errors about a bad argument, which keep the default.
SignalChoiceArguments readSignalChoiceArguments(t_object *x, long ac, const t_atom *av,
                                                const char *what);

} // namespace maxhost_tool

#endif
