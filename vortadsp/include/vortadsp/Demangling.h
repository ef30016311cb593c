#pragma once

#include "vortadsp/String.h"

namespace vortadsp {

class Demangling {
public:
    /// Readable form of a mangled C++ symbol name, e.g. _ZN3foo3barEi gives
    /// foo::bar(int). Anything that is not a mangled function name (a plain C
    /// name, an empty text) comes back unchanged.
    static String Demangle(const String &symbol);
};

} // namespace vortadsp
