#include "vortadsp/Demangling.h"

// The Itanium demangler of GCC's and Clang's C++ libraries; Microsoft's library has none, and
// its symbols reach us undecorated already (DbgHelp undecorates them).
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define VORTADSP_HAS_CXXABI 1
#endif

#include <cstdlib>
#include <memory>

namespace vortadsp {

String Demangling::Demangle(const String &symbol) {
    // Only mangled names go to the demangler: it would also read a plain name
    // such as "i" or "f" as a type encoding and answer "int" or "float".
    if (symbol.IndexOfFirstOccurence("_Z", false) != 0) {
        return symbol;
    }

#ifndef VORTADSP_HAS_CXXABI
    return symbol;
#else
    int status = 0;
    // A null buffer lets the demangler allocate as much as the name needs.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(symbol.C_Str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || readable == nullptr) {
        return symbol;
    }
    return String(readable.get());
#endif
}

} // namespace vortadsp
