// The arguments of selector~ and gate~ (signal_choice.h).
#include "builtins/signal/signal_choice.h"

#include <cmath>

#include "builtins/builtin_classes.h"

namespace maxhost_tool {

// Reads at most two plain arguments by position: a symbol in first place is reported, and the
// second is still read as the open one.
SignalChoiceArguments readSignalChoiceArguments(t_object *x, long ac, const t_atom *av,
                                                const char *what) {
    const long n = plainArgumentCount(ac, av);
    long count = 1;
    double open = 0;
    for (long i = 0; i < n && i < 2; ++i) {
        if (av[i].a_type != A_LONG && av[i].a_type != A_FLOAT)
            object_error(x, "the arguments are the number of %s and the open one; %s ignored", what,
                         atom_getsym(av + i)->s_name);
        else if (i == 0)
            count = static_cast<long>(atom_getlong(av));
        else
            open = atom_getfloat(av + 1);
    }
    if (count < 1 || count > kMaxSignalChoices) {
        object_error(x, "%ld %s: 1 to %ld; 1 used", count, what, kMaxSignalChoices);
        count = 1;
    }
    // Must follow the count check, so that open never exceeds the count selector_new makes its
    // inlets from: "300 5" is reported and gives 1 and 1, "4 9" gives 4 and 4 without an error.
    return {count, signalChoice(std::floor(open), count)};
}

} // namespace maxhost_tool
