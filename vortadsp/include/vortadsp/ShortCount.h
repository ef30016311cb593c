// The one way a count becomes the platform's 16-bit short (outlet_anything, outlet_list,
// binbuf_insert, attr_args_process, defer, schedule take their atom count as one): checked
// first, so that a count past 32767 is never cut to its low 16 bits, and the caller says what
// it could not send. Header only, with no dependency, so that the plug-in, its libraries and
// the host all use the same check; the suite greps the tree for a bare cast of a count to short.
#pragma once

#include <climits>
#include <type_traits>

namespace vortadsp {

// The largest count a short holds.
constexpr long kMaxShortCount = SHRT_MAX;

// True, with out set, when n is a count a short holds (0 to 32767); false otherwise, out
// untouched. Only integers are counts: anything else does not compile.
template <typename Count>
[[nodiscard]] constexpr bool FitsShortCount(Count n, short &out) noexcept {
    static_assert(std::is_integral_v<Count> && !std::is_same_v<Count, bool>,
                  "a count is an integer");
    if constexpr (std::is_signed_v<Count>) {
        if (n < 0)
            return false;
    }
    if (static_cast<unsigned long long>(n) > static_cast<unsigned long long>(SHRT_MAX))
        return false;
    out = static_cast<short>(n);
    return true;
}

static_assert(
    [] {
        short n = 0;
        return FitsShortCount(32767, n) && n == 32767 && !FitsShortCount(32768, n) &&
               !FitsShortCount(65540u, n) && !FitsShortCount(-1, n) && n == 32767;
    }(),
    "a count past a short's range never fits, whatever its type");

} // namespace vortadsp
