// The Windows form of the whole-file reads and writes (maxhost/safe_files.h): handles instead
// of descriptors, reparse points instead of symbolic links, MoveFileExW instead of rename.
// safe_files.cpp holds the POSIX form; the rules are the same wherever Windows allows.
#ifdef _WIN32

#include "maxhost/safe_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <new>
#include <vector>
#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <bcrypt.h>

namespace maxhost {

namespace {

std::wstring wide(const std::string &text) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(n > 1 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &out[0], n);
    return out;
}

std::string narrow(const std::wstring &text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 1 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], n, nullptr, nullptr);
    return out;
}

// The system's sentence for a Windows error, as strerror gives it on Linux.
std::string systemError(DWORD code) {
    wchar_t *text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::string out =
        n && text ? narrow(std::wstring(text, n)) : "Windows error " + std::to_string(code);
    if (text)
        LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.'))
        out.pop_back();
    return out;
}

std::string lastError() {
    return systemError(GetLastError());
}

std::string folderOf(const std::string &path) {
    const std::string::size_type slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return ".";
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string failure(const char *what, const std::string &path, const std::string &reason) {
    return std::string("cannot ") + what + " " + path + ": " + reason;
}

struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    bool ok() const { return h != INVALID_HANDLE_VALUE; }
};

// What an open handle is, "" when a regular file (a disk file that is no folder).
std::string kindRefusal(HANDLE h) {
    const DWORD type = GetFileType(h);
    if (type == FILE_TYPE_PIPE)
        return "a pipe, not a file: refused";
    if (type != FILE_TYPE_DISK)
        return "a device, not a file: refused";
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::strerror(EISDIR);
    return {};
}

// The owner of what path names itself (a reparse point is not followed), compared with a SID.
bool ownedBy(const std::wstring &path, PSID who, DWORD openFlags) {
    Handle h(CreateFileW(path.c_str(), READ_CONTROL,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | openFlags, nullptr));
    if (!h.ok())
        return false;
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(h.h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool same = owner && who && EqualSid(owner, who);
    LocalFree(descriptor);
    return same;
}

// The user this process runs as; false when it cannot be asked.
bool currentUser(std::vector<unsigned char> &buffer) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    buffer.assign(size, 0);
    const bool ok = size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    return ok;
}

std::string randomName() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[10] = {};
    // The system's generator: a name no other user can make ahead of us.
    BCryptGenRandom(nullptr, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    std::string name = ".tmp-";
    for (unsigned char b : bytes)
        name += letters[b % (sizeof letters - 1)];
    return name;
}

bool writeAll(HANDLE h, const char *p, std::size_t left) {
    while (left > 0) {
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD n = 0;
        if (!WriteFile(h, p, chunk, &n, nullptr) || n == 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// As on Linux: the file grows to its new length first, so a full disk is met while the old
// text is whole; then the text, the end, and the flush.
bool rewriteInPlace(HANDLE h, const std::string &text) {
    LARGE_INTEGER size, start;
    size.QuadPart = static_cast<LONGLONG>(text.size());
    start.QuadPart = 0;
    LARGE_INTEGER current;
    if (!GetFileSizeEx(h, &current))
        return false;
    if (size.QuadPart > current.QuadPart &&
        (!SetFilePointerEx(h, size, nullptr, FILE_BEGIN) || !SetEndOfFile(h)))
        return false;
    return SetFilePointerEx(h, start, nullptr, FILE_BEGIN) &&
           writeAll(h, text.data(), text.size()) &&
           SetFilePointerEx(h, size, nullptr, FILE_BEGIN) && SetEndOfFile(h) && FlushFileBuffers(h);
}

} // namespace

// Windows has no sticky shared folders, and a symbolic link takes a privilege to make, but a
// junction (a reparse point to a folder) can be made by anyone who may write the folder. The
// rule applied: a reparse point at the path is followed only when this user owns it, or the
// owner of the folder it is in does (who could replace it anyway); any other is refused.
std::string linkRefusal(const std::string &path) {
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return {};
    std::vector<unsigned char> user;
    if (currentUser(user)) {
        PSID me = reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid;
        if (ownedBy(name, me, FILE_FLAG_OPEN_REPARSE_POINT))
            return {};
    }
    // The folder's owner: the link's owner compared with it.
    const std::wstring folder = wide(folderOf(path));
    Handle h(CreateFileW(folder.c_str(), READ_CONTROL,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    PSID folderOwner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (h.ok() && GetSecurityInfo(h.h, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &folderOwner,
                                  nullptr, nullptr, nullptr, &descriptor) == ERROR_SUCCESS) {
        const bool folderOwners = ownedBy(name, folderOwner, FILE_FLAG_OPEN_REPARSE_POINT);
        LocalFree(descriptor);
        if (folderOwners)
            return {};
    }
    return "a link in " + folderOf(path) + " made by another user: not followed";
}

// Opened without asking for any access (no byte is read, no device waits), then judged.
std::string notARegularFileRefusal(const std::string &path) {
    Handle h(CreateFileW(wide(path).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return h.ok() ? kindRefusal(h.h) : std::string();
}

int openRegularFileForReading(const std::string &path, std::string &reason) {
    reason = linkRefusal(path);
    if (!reason.empty())
        return -1;
    reason = notARegularFileRefusal(path);
    if (!reason.empty())
        return -1;
    // FILE_FLAG_OVERLAPPED is not asked: a pipe put there meanwhile is refused on its type
    // below before anything reads it.
    const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        reason = lastError();
        return -1;
    }
    reason = kindRefusal(h);
    if (!reason.empty()) {
        CloseHandle(h);
        return -1;
    }
    // The C runtime's descriptor, which the callers read and close as on Linux.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        reason = std::strerror(errno);
        CloseHandle(h);
    }
    return fd;
}

bool readWholeFile(const std::string &path, std::string &text, std::string &why,
                   std::uint64_t limit) {
    text.clear();
    const int fd = openRegularFileForReading(path, why);
    if (fd < 0) {
        why = failure("read", path, why);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { _close(fd); }
    } closer{fd};
    const long long size = _filelengthi64(fd);
    if (size < 0) {
        why = failure("read", path, std::strerror(errno));
        return false;
    }
    if (static_cast<std::uint64_t>(size) > limit) {
        why = failure("read", path,
                      "too large (" + std::to_string(size >> 20) + " MB, at most " +
                          std::to_string(limit >> 20) + " MB)");
        return false;
    }
    try {
        text.reserve(static_cast<std::size_t>(size));
        char chunk[1 << 16];
        for (;;) {
            const int n = _read(fd, chunk, sizeof chunk);
            if (n < 0) {
                why = failure("read", path, std::strerror(errno));
                text.clear();
                return false;
            }
            if (n == 0)
                break;
            if (text.size() + static_cast<std::size_t>(n) > limit) {
                why = failure("read", path,
                              "too large (it grew past " + std::to_string(limit >> 20) + " MB)");
                text.clear();
                return false;
            }
            text.append(chunk, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc &) {
        text = std::string();
        why = failure("read", path, "too large (out of memory)");
        return false;
    }
    return true;
}

bool writeWholeFile(const std::string &path, const std::string &text, std::string &why) {
    if (path.empty()) {
        why = "cannot write a file with no name";
        return false;
    }
    why = linkRefusal(path);
    if (!why.empty()) {
        why = failure("write", path, why);
        return false;
    }
    // A reparse point is written where it leads, kept itself, as a link on Linux; one that
    // leads nowhere is refused.
    std::string target = path;
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        Handle followed(CreateFileW(wide(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        wchar_t resolved[32768];
        const DWORD n =
            followed.ok() ? GetFinalPathNameByHandleW(followed.h, resolved, 32768, 0) : 0;
        if (n == 0 || n >= 32768) {
            why = failure("write", path, "a link to no file: not followed");
            return false;
        }
        target = narrow(resolved);
    }
    const std::wstring wideTarget = wide(target);
    const DWORD targetAttributes = GetFileAttributesW(wideTarget.c_str());
    if (targetAttributes != INVALID_FILE_ATTRIBUTES &&
        (targetAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        why = failure("write", path, std::strerror(EISDIR));
        return false;
    }
    // An existing file is opened as a plain write would open it: one this user may not write
    // (its ACL or its read-only attribute) is refused, not replaced by a rename.
    Handle existing(INVALID_HANDLE_VALUE);
    if (exists) {
        existing.h = CreateFileW(wideTarget.c_str(), GENERIC_WRITE | READ_CONTROL,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (!existing.ok()) {
            why = failure("write", path, lastError());
            return false;
        }
        const std::string kind = kindRefusal(existing.h);
        if (!kind.empty()) {
            why = failure("write", path, kind);
            return false;
        }
    }
    const std::string folder = folderOf(target);
    std::string temporary;
    HANDLE made = INVALID_HANDLE_VALUE;
    DWORD createError = 0;
    // CREATE_NEW fails on any name that is there, a reparse point too (O_CREAT | O_EXCL).
    for (int attempt = 0; attempt < 100 && made == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder + "\\" + randomName();
        made = CreateFileW(wide(temporary).c_str(), GENERIC_WRITE | WRITE_DAC, 0, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        createError = made == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (made == INVALID_HANDLE_VALUE && createError != ERROR_FILE_EXISTS &&
            createError != ERROR_ALREADY_EXISTS)
            break;
    }
    Handle replacement(made);
    // The replacement takes the old file's access list before any text is in it. Windows lets
    // no user give a file to another owner: a file this user does not own, or whose list
    // cannot be copied, is written in place instead, keeping its owner and list.
    if (replacement.ok() && exists) {
        std::vector<unsigned char> user;
        PSID owner = nullptr;
        PACL list = nullptr;
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        bool handedOver = false;
        if (currentUser(user) &&
            GetSecurityInfo(existing.h, SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                            &list, nullptr, &descriptor) == ERROR_SUCCESS) {
            handedOver = owner &&
                         EqualSid(owner, reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid) &&
                         SetSecurityInfo(replacement.h, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                         nullptr, nullptr, list, nullptr) == ERROR_SUCCESS;
            LocalFree(descriptor);
        }
        if (!handedOver) {
            CloseHandle(replacement.h);
            replacement.h = INVALID_HANDLE_VALUE;
            DeleteFileW(wide(temporary).c_str());
            createError = 0;
        }
    }
    if (!replacement.ok()) {
        if (existing.ok() && (createError == 0 || createError == ERROR_ACCESS_DENIED ||
                              createError == ERROR_WRITE_PROTECT)) {
            if (rewriteInPlace(existing.h, text))
                return true;
            why = failure("write", path, lastError());
            return false;
        }
        why = failure("write", path, systemError(createError ? createError : ERROR_WRITE_FAULT));
        return false;
    }
    bool ok = writeAll(replacement.h, text.data(), text.size()) && FlushFileBuffers(replacement.h);
    DWORD error = ok ? 0 : GetLastError();
    CloseHandle(replacement.h);
    replacement.h = INVALID_HANDLE_VALUE;
    // The old file's handle is closed first: it was opened to ask, not to keep.
    CloseHandle(existing.h);
    existing.h = INVALID_HANDLE_VALUE;
    // MOVEFILE_WRITE_THROUGH returns once the rename is on disk: the folder's sync on Linux.
    if (ok && !MoveFileExW(wide(temporary).c_str(), wideTarget.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = false;
        error = GetLastError();
    }
    if (!ok) {
        DeleteFileW(wide(temporary).c_str());
        why = failure("write", path, systemError(error ? error : ERROR_WRITE_FAULT)) +
              (exists ? " (the old file is kept as it was)" : "");
        return false;
    }
    return true;
}

} // namespace maxhost

#endif
