/*
 * Converts text between UTF-8 and Windows wide strings, calling the system once to learn the size
 * and again to fill the buffer. Failure gives the empty text, just as empty input does.
 */
#include "vortadsp/WideText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <climits>

namespace vortadsp
{

std::wstring WideFromUtf8(const std::string& utf8)
{
    // The system calls take int lengths and fail on a length of zero.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(INT_MAX))
    {
        return std::wstring();
    }
    const int length = static_cast<int>(utf8.size());
    // The flag makes malformed UTF-8 fail instead of being replaced. With an explicit length, no
    // terminator is counted.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
    if (size <= 0)
    {
        return std::wstring();
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, &wide[0], size) != size)
    {
        return std::wstring();
    }
    return wide;
}

std::string Utf8FromWide(const std::wstring& wide)
{
    if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX))
    {
        return std::string();
    }
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
    {
        return std::string();
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, &utf8[0], size, nullptr, nullptr) != size)
    {
        return std::string();
    }
    return utf8;
}

} // namespace vortadsp
