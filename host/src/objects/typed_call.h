// Calling a method whose arguments are typed (A_LONG, A_FLOAT, A_SYM ...) from atoms.
#pragma once

#include "ext.h"

#include <vector>

namespace maxhost {
// Converts the atoms to the forms and calls fn with `first` (the object, or nothing for a
// creation function) before them. Answers false, calling nothing, when the atoms cannot fill
// the forms (a required argument missing, too many arguments for the host's call).
bool callTyped(method fn, void *first, const std::vector<short> &forms, long ac, const t_atom *av,
               void **result);
inline bool callTypedCreation(method fn, const std::vector<short> &forms, long ac, const t_atom *av,
                              void **result) {
    return callTyped(fn, nullptr, forms, ac, av, result);
}
} // namespace maxhost
