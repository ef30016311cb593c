// The dynamic loader's calls on POSIX systems (dlopen) and on Windows (LoadLibrary).
#include "objects/module_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace maxhost {

#ifdef _WIN32

const char *const kExternalSuffix = ".mxe64";

namespace {

// The system's text for an error code, without its line end.
std::string systemMessage(DWORD code) {
    char *text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string out = n && text ? std::string(text, n) : "error " + std::to_string(code);
    if (text)
        LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out;
}

} // namespace

void *openModule(const std::string &path, std::string &why) {
    // UTF-8 to the wide text the system's file calls take, so any file name loads.
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (n <= 0) {
        why = "the file name is not UTF-8";
        return nullptr;
    }
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], n);
    // The external's own folder first for the libraries it needs, as beside an application.
    HMODULE module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        why = systemMessage(GetLastError());
    return reinterpret_cast<void *>(module);
}

void *moduleFunction(void *module, const char *name) {
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void closeModule(void *module) {
    FreeLibrary(static_cast<HMODULE>(module));
}

#else

const char *const kExternalSuffix = ".so";

void *openModule(const std::string &path, std::string &why) {
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char *text = dlerror();
        why = text ? text : "unknown error";
    }
    return module;
}

void *moduleFunction(void *module, const char *name) {
    return dlsym(module, name);
}

void closeModule(void *module) {
    dlclose(module);
}

#endif

} // namespace maxhost
