#include "vortadsp/Demangling.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vortadsp
{

String Demangling::Demangle(const String& symbol)
{
    // Only mangled names go to the demangler: it would also read a plain name
    // such as "i" or "f" as a type encoding and answer "int" or "float".
    if (symbol.IndexOfFirstOccurence("_Z", false) != 0)
    {
        return symbol;
    }

    int status = 0;
    // A null buffer lets the demangler allocate as much as the name needs.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(symbol.C_Str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || readable == nullptr)
    {
        return symbol;
    }
    return String(readable.get());
}

} // namespace vortadsp
