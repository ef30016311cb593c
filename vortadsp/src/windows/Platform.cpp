// The system services of Platform.h on Windows.
#include "../Platform.h"
#include "vortadsp/WideText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which these need.
#include <dbghelp.h>
#include <direct.h>
#include <io.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

namespace vortadsp
{
namespace platform
{

namespace
{

// The path of the module (executable or DLL) that holds the address; empty when none does.
std::string ModuleOf(const void* address)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
    {
        return std::string();
    }
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
    {
        return std::string();
    }
    return Utf8FromWide(std::wstring(path, length));
}

} // namespace

void WriteToStandardError(const char* text, std::size_t length) noexcept
{
    [[maybe_unused]] const int written = _write(2, text, static_cast<unsigned int>(length));
}

// Windows has no system log that a library opens and closes as syslog is: the entry goes to
// the debugger's output (OutputDebugString, which Visual Studio and DebugView show), tagged as
// syslog tags it, and is copied to standard error as on the other systems.
void WriteSystemLogEntry(const std::string& entry)
{
    std::string line = "vortadsp[" + std::to_string(GetCurrentProcessId()) + "]: " + entry;
    if (line.empty() || line.back() != '\n')
    {
        line += '\n';
    }
    const std::wstring wide = WideFromUtf8(line);
    if (wide.empty())
    {
        OutputDebugStringA(line.c_str()); // no UTF-8: the bytes as they are
    }
    else
    {
        OutputDebugStringW(wide.c_str());
    }
    WriteToStandardError(line.data(), line.size());
}

int CaptureFrames(void** addresses, int capacity)
{
    if (capacity <= 0)
    {
        return 0;
    }
    // The count is a 32-bit number of frames; no stack is deeper than that.
    return static_cast<int>(CaptureStackBackTrace(0, static_cast<DWORD>(capacity), addresses, nullptr));
}

// The lines have the shape "module(symbol+0xoffset) [0xaddress]", which Backtrace reads; a
// frame without a symbol gives "module() [0xaddress]". DbgHelp is not thread-safe, so every
// use of it is serialised, and its symbol tables are loaded once, on first use.
std::vector<std::string> DescribeFrames(void* const* addresses, int count)
{
    // A slim lock of the system's: the C++ library's mutex is missing from some mingw builds.
    static SRWLOCK dbghelp = SRWLOCK_INIT;
    struct Serialised {
        Serialised() { AcquireSRWLockExclusive(&dbghelp); }
        ~Serialised() { ReleaseSRWLockExclusive(&dbghelp); }
    } const serialised;
    const HANDLE process = GetCurrentProcess();
    static const bool symbolsLoaded = [process] {
        SymSetOptions(SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS);
        return SymInitialize(process, nullptr, TRUE) != FALSE;
    }();

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    alignas(SYMBOL_INFO) char storage[sizeof(SYMBOL_INFO) + MAX_SYM_NAME];
    for (int i = 0; i < count; ++i)
    {
        const DWORD64 address = reinterpret_cast<DWORD64>(addresses[i]);
        std::string symbol;
        DWORD64 displacement = 0;
        SYMBOL_INFO* const info = reinterpret_cast<SYMBOL_INFO*>(storage);
        info->SizeOfStruct = sizeof(SYMBOL_INFO);
        info->MaxNameLen = MAX_SYM_NAME;
        if (symbolsLoaded && SymFromAddr(process, address, &displacement, info))
        {
            char offset[32];
            std::snprintf(offset, sizeof(offset), "+0x%llx", static_cast<unsigned long long>(displacement));
            symbol = std::string(info->Name, info->NameLen) + offset;
        }
        char where[40];
        std::snprintf(where, sizeof(where), ") [0x%llx]", static_cast<unsigned long long>(address));
        lines.push_back(ModuleOf(addresses[i]) + "(" + symbol + where);
    }
    return lines;
}

// Windows keeps no user database that a library may read for any user: the one home folder
// known is the current user's, so another name gives none (and the path stays as written).
bool HomeFolderOfUser(const std::string& user, std::string& home)
{
    wchar_t name[257];
    DWORD length = sizeof(name) / sizeof(name[0]);
    if (!GetUserNameW(name, &length) || CompareStringOrdinal(name, -1, WideFromUtf8(user).c_str(), -1, TRUE) != CSTR_EQUAL)
    {
        return false;
    }
    PWSTR profile = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &profile) == S_OK)
    {
        home = Utf8FromWide(profile);
        CoTaskMemFree(profile);
        return !home.empty();
    }
    CoTaskMemFree(profile);
    const char* const variable = std::getenv("USERPROFILE");
    if (variable == nullptr || *variable == '\0')
    {
        return false;
    }
    home = variable;
    return true;
}

bool WorkingDirectory(char* buffer, std::size_t size)
{
    return _getcwd(buffer, static_cast<int>(size)) != nullptr;
}

} // namespace platform
} // namespace vortadsp
