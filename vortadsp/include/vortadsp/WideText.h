// UTF-8 and the UTF-16 text of Windows' own calls, for the Windows implementations of the
// libraries' system services. Windows only.
#pragma once

#ifdef _WIN32

#include <string>

namespace vortadsp
{

/// The UTF-16 text of a UTF-8 one; empty when the text is empty or no valid UTF-8.
std::wstring WideFromUtf8(const std::string& utf8);

/// The UTF-8 text of a UTF-16 one; empty when it cannot be converted.
std::string Utf8FromWide(const std::wstring& wide);

} // namespace vortadsp

#endif
