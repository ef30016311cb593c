// tempfolder VAR: a new private folder for the files a script writes, so that no script needs a
// fixed name in a folder shared with other users (/tmp).
#include "script/commands.h"
#include "script/environment_variables.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#ifdef _WIN32
#include <cwchar>
#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>
#else
#include <ftw.h>
#endif

namespace maxhost_tool {

namespace {

#ifdef _WIN32
std::wstring widePath(const std::string &path) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring out(n > 1 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &out[0], n);
    return out;
}

std::string narrowPath(const std::wstring &path) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 1 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, &out[0], n, nullptr, nullptr);
    return out;
}

// Depth first, as nftw with FTW_DEPTH | FTW_PHYS: a reparse point (a junction or a symbolic
// link) is removed itself and never entered, so the removal stays inside the folder.
void removeTree(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAW entry;
        const HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = entry.cFileName;
                if (name != L"." && name != L"..")
                    removeTree(path + L"\\" + name);
            } while (FindNextFileW(find, &entry));
            FindClose(find);
        }
    }
    // A read-only file would refuse DeleteFileW; remove() on Linux does not look at modes.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveDirectoryW(path.c_str());
    else
        DeleteFileW(path.c_str());
}

// mkdtemp's two promises on Windows: CreateDirectoryW fails on a name that exists, so a name
// made ahead by someone else is never taken over (another random name is tried), and the
// user's temporary folder (GetTempPathW: TMP, TEMP or the profile's) is private to the user by
// its ACL, which the new folder inherits. The name is random from BCryptGenRandom (the
// system's generator), as mkdtemp's is.
bool makePrivateFolder(std::string &made, std::string &where) {
    wchar_t base[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, base);
    if (n == 0 || n > MAX_PATH)
        return false;
    where = narrowPath(base);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned int random[2] = {0, 0};
        if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(random),
                                            sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return false;
        wchar_t name[32];
        std::swprintf(name, 32, L"maxhost-%08x%08x", random[0], random[1]);
        const std::wstring path = std::wstring(base) + name;
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            made = narrowPath(path);
            return true;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}
#else
int removeEntry(const char *path, const struct stat *, int, struct FTW *) {
    ::remove(path);
    return 0;
}
#endif

// The folders made by this process, removed with what they hold when it ends. The walk does
// not follow links, so a link a script left there never takes the removal outside the folder.
struct MadeFolders {
    std::vector<std::string> paths;
    ~MadeFolders() {
        for (const std::string &path : paths)
#ifdef _WIN32
            removeTree(widePath(path));
#else
            nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
#endif
    }
};

MadeFolders &madeFolders() {
    static MadeFolders folders;
    return folders;
}

} // namespace

void commandTempfolder(Command &c) {
    c.expect(1, 1, "tempfolder VAR");
    const std::string &name = c.arg(0).text;
    if (name.empty() || name.find('=') != std::string::npos)
        throw ScriptError("bad variable name " + name);
#ifdef _WIN32
    std::string made, where;
    if (!makePrivateFolder(made, where))
        throw ScriptError("tempfolder: cannot make a folder in " +
                          (where.empty() ? std::string("the temporary folder") : where) +
                          ": Windows error " + std::to_string(GetLastError()));
#else
    const char *tmpdir = std::getenv("TMPDIR");
    std::string pattern = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/maxhost-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp: a name no other user can make ahead, and a folder only this user may enter.
    if (!mkdtemp(buffer.data()))
        throw ScriptError("tempfolder: cannot make a folder in " +
                          pattern.substr(0, pattern.rfind('/')) + ": " + std::strerror(errno));
    const std::string made = buffer.data();
#endif
    madeFolders().paths.push_back(made);
    if (!setEnvironmentVariable(name, made))
        throw ScriptError("tempfolder " + name + ": " + std::strerror(errno));
}

} // namespace maxhost_tool
