// Mac OS Roman to UTF-8 on Windows, through the system's Macintosh code page (10000) and UTF-16.
#include "vortamax/MacRomanToUtf8.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <climits>
#include <vector>

namespace vortamax {

namespace {
constexpr UINT kMacRomanCodePage = 10000;
}

bool MacRomanToUtf8(const std::string &text, std::string &utf8, std::size_t capacity) {
    utf8.clear();
    if (capacity == 0 || text.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    if (text.empty())
        return true;
    const int length = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(kMacRomanCodePage, MB_ERR_INVALID_CHARS, text.data(),
                                             length, nullptr, 0);
    if (wideSize <= 0)
        return false;
    std::vector<wchar_t> wide(static_cast<std::size_t>(wideSize));
    if (MultiByteToWideChar(kMacRomanCodePage, MB_ERR_INVALID_CHARS, text.data(), length,
                            wide.data(), wideSize) != wideSize)
        return false;
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    // The result and its terminator must fit, as with the other systems' conversion.
    if (size <= 0 || static_cast<std::size_t>(size) > capacity - 1)
        return false;
    utf8.resize(static_cast<std::size_t>(size));
    if (WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, &utf8[0], size, nullptr, nullptr) !=
        size) {
        utf8.clear();
        return false;
    }
    return true;
}

} // namespace vortamax
