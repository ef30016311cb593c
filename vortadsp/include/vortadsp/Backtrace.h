#pragma once

#include "vortadsp/String.h"
#include "vortadsp/StringArray.h"

namespace vortadsp {

/// Function names of the current call stack. Names are found only for symbols
/// the dynamic linker can see: executables that want names for their own
/// functions link with -rdynamic.
class Backtrace {
public:
    /// Fills `names` with the demangled names of the innermost frames, GetStack
    /// itself first: at most `depth` names. A frame without a symbol gives the
    /// empty text.
    static void GetStack(StringArray &names, unsigned int depth);

    /// The name of the function that called the function asking; the empty
    /// text when the stack is too shallow to tell.
    static String GetCallerFunctionName();

    /// The demangled function name of one symbolised frame line. Reads both
    ///   module(symbol+0x1a) [0xaddress]
    /// and
    ///   3   module   0x00000001000a1b2c symbol + 26
    /// "main" is kept as it stands.
    static String GetFunctionNameOfFrame(const String &frameLine);
};

} // namespace vortadsp
