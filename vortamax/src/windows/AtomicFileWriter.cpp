// Whole-file replacement on Windows, behind the same interface as on the other systems: the
// text goes to a new temporary file beside the target, is flushed to the disk, and then takes
// the target's place with ReplaceFileW (which keeps the replaced file's attributes and access
// rights) or, when there is no target yet, with MoveFileExW.
#define _CRT_RAND_S // rand_s, before the first include of stdlib.h
#include <stdlib.h>

#include "vortamax/AtomicFileWriter.h"
#include "vortadsp/WideText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>

namespace vortamax {

using vortadsp::Utf8FromWide;
using vortadsp::WideFromUtf8;

namespace {

// The errno that a system error stands for, as Error() reports errno on every system.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
    }
}

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The folder part of a path with its last separator ("" for a bare name, which lives in the
// current folder), and the name after it.
std::wstring FolderOf(const std::wstring& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]) || path[i - 1] == L':') return path.substr(0, i);
    return std::wstring();
}

std::wstring NameOf(const std::wstring& path) { return path.substr(FolderOf(path).size()); }

// A symbolic link (or junction) is followed, so that the file it names is replaced and the
// link stays.
std::wstring ResolveLink(const std::wstring& target) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return target;
    const HANDLE file = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return target;
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, &resolved[0], static_cast<DWORD>(resolved.size()), 0);
    if (length >= resolved.size()) {
        resolved.resize(length + 1);
        length = GetFinalPathNameByHandleW(file, &resolved[0], static_cast<DWORD>(resolved.size()), 0);
    }
    CloseHandle(file);
    if (length == 0 || length >= resolved.size()) return target;
    resolved.resize(length);
    return resolved;
}

// True when the existing target is a device (NUL, CON, a pipe) rather than a file on a disk.
bool IsDevice(const std::wstring& target) {
    const HANDLE file = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool device = GetFileType(file) != FILE_TYPE_DISK;
    CloseHandle(file);
    return device;
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::string::size_type left = text.size();
    while (left > 0) {
        const unsigned int chunk = left > static_cast<std::string::size_type>(INT_MAX)
                                       ? static_cast<unsigned int>(INT_MAX)
                                       : static_cast<unsigned int>(left);
        const int n = _write(fd, p, chunk);
        if (n < 0) return false;
        p += n;
        left -= static_cast<std::string::size_type>(n);
    }
    return true;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& target) {
    const std::wstring asGiven = WideFromUtf8(target);
    if (asGiven.empty()) {
        error_ = ENOENT;
        return;
    }
    const std::wstring wideTarget = ResolveLink(asGiven);
    target_ = Utf8FromWide(wideTarget);
    const DWORD attributes = GetFileAttributesW(wideTarget.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error_ = EISDIR;
        return;
    }
    if (IsDevice(wideTarget)) {
        inPlace_ = true;
        if (_wsopen_s(&fd_, wideTarget.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0) {
            error_ = errno;
            fd_ = -1;
        }
        return;
    }
    // A file its owner made read-only is not replaced: replacing it would pass by the mark,
    // which a plain write would not.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error_ = EACCES;
        return;
    }
    // The temporary file's name is not guessable: rand_s draws from the system's generator.
    const std::wstring stem = FolderOf(wideTarget) + L"." + NameOf(wideTarget) + L".tmp";
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        unsigned int high = 0, low = 0;
        if (rand_s(&high) != 0 || rand_s(&low) != 0) {
            error_ = EIO;
            return;
        }
        wchar_t suffix[24];
        std::swprintf(suffix, sizeof(suffix) / sizeof(suffix[0]), L"%08x%08x", high, low);
        const std::wstring candidate = stem + suffix;
        const errno_t opened = _wsopen_s(&fd_, candidate.c_str(),
                                         _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYRW,
                                         _S_IREAD | _S_IWRITE);
        if (opened == 0) {
            temporary_ = Utf8FromWide(candidate);
            break;
        }
        fd_ = -1;
        error_ = opened;
        if (opened != EEXIST) break;
    }
    if (fd_ < 0) {
        temporary_.clear();
        return;
    }
    error_ = 0;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) return false;
    // A stream that ran out of memory holds part of the text only: nothing is written then.
    std::string text;
    try {
        if (!text_) throw std::bad_alloc();
        text = text_.str();
    } catch (const std::bad_alloc&) {
        error_ = ENOMEM;
        Discard();
        return false;
    }
    // Keeps the first failure's error: what comes after (close, delete) may change it.
    auto step = [this](bool ok, int error) {
        if (!ok && error_ == 0) error_ = error ? error : EIO;
        return ok;
    };
    if (inPlace_) {
        bool written = step(WriteAll(fd_, text), errno);
        written = step(_close(fd_) == 0, errno) && written;
        fd_ = -1;
        return written;
    }
    bool ok = step(WriteAll(fd_, text), errno) && step(_commit(fd_) == 0, errno);
    ok = step(_close(fd_) == 0, errno) && ok;
    fd_ = -1;
    const std::wstring wideTemporary = WideFromUtf8(temporary_), wideTarget = WideFromUtf8(target_);
    if (ok) {
        BOOL replaced = ReplaceFileW(wideTarget.c_str(), wideTemporary.c_str(), nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        // No target (yet, or any more): the temporary file is moved into its place.
        if (!replaced && GetLastError() == ERROR_FILE_NOT_FOUND)
            replaced = MoveFileExW(wideTemporary.c_str(), wideTarget.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        ok = step(replaced != FALSE, replaced ? 0 : ErrnoOf(GetLastError()));
    }
    if (!ok) _wunlink(wideTemporary.c_str());
    temporary_.clear();
    return ok;
}

void AtomicFileWriter::Discard() {
    if (fd_ < 0) return;
    _close(fd_);
    fd_ = -1;
    if (inPlace_) return; // the target itself: never removed
    _wunlink(WideFromUtf8(temporary_).c_str());
    temporary_.clear();
}

} // namespace vortamax
