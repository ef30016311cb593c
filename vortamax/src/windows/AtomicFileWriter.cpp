// Whole-file replacement on Windows, behind the same interface and with the same rules as on
// the other systems: the text goes to a new temporary file beside the target, is flushed to the
// disk, and then takes the target's place with ReplaceFileW (which keeps the replaced file's
// attributes and access rights) or, when there is no target yet, with MoveFileExW. A link is
// written through, in place; NUL takes the text and drops it; other devices and pipes are
// refused (ENOTSUP) without being opened; a writable file in a folder where no temporary file
// can be made is rewritten in place, its old content put back if a write fails midway.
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

// What a path names without opening it: devices are known by their reserved names (the
// last part of the path, an extension after it aside) and by the device namespace.
enum class Kind { kOther, kNullDevice, kOtherDevice };

bool SameLetters(const std::wstring& a, const wchar_t* b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b, -1, TRUE) == CSTR_EQUAL;
}

Kind KindOf(const std::wstring& path) {
    std::wstring name = NameOf(path);
    const std::wstring::size_type dot = name.find(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    while (!name.empty() && (name.back() == L' ' || name.back() == L':')) name.pop_back();
    if (SameLetters(name, L"NUL")) return Kind::kNullDevice;
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"CONIN$", L"CONOUT$"})
        if (SameLetters(name, device)) return Kind::kOtherDevice;
    if (name.size() == 4 && (SameLetters(name.substr(0, 3), L"COM") || SameLetters(name.substr(0, 3), L"LPT")) &&
        name[3] >= L'0' && name[3] <= L'9')
        return Kind::kOtherDevice;
    // \\.\NAME is the device namespace (pipes are \\.\pipe\...): no file on a disk.
    if (path.size() > 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == L'.' && IsSeparator(path[3]))
        return Kind::kOtherDevice;
    return Kind::kOther;
}

// ".tmp-" and ten letters or digits drawn from the system's generator: short, so any name the
// target may have fits, and not guessable. Empty when the generator fails.
std::wstring RandomName() {
    static const wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring name = L".tmp-";
    for (int i = 0; i < 10; ++i) {
        unsigned int value = 0;
        if (rand_s(&value) != 0) return std::wstring();
        name += kLetters[value % 36];
    }
    return name;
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

// Reads the whole content of the file from its start; false when it cannot.
bool ReadWhole(int fd, std::string& content) {
    const __int64 size = _filelengthi64(fd);
    if (size < 0 || size > static_cast<__int64>(INT_MAX) || _lseeki64(fd, 0, SEEK_SET) != 0) return false;
    content.assign(static_cast<std::size_t>(size), '\0');
    std::size_t at = 0;
    while (at < content.size()) {
        const int n = _read(fd, &content[at], static_cast<unsigned int>(content.size() - at));
        if (n <= 0) return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

// Rewrites a file in place and flushes it to the disk; a write that fails midway puts the old
// content back when it could be read beforehand.
bool RewriteInPlace(int fd, const std::string& text) {
    std::string old;
    const bool kept = ReadWhole(fd, old);
    if (_lseeki64(fd, 0, SEEK_SET) == 0 && WriteAll(fd, text) &&
        _chsize_s(fd, static_cast<__int64>(text.size())) == 0 && _commit(fd) == 0)
        return true;
    const int failed = errno;
    if (kept && _lseeki64(fd, 0, SEEK_SET) == 0 && WriteAll(fd, old) &&
        _chsize_s(fd, static_cast<__int64>(old.size())) == 0)
        _commit(fd);
    errno = failed;
    return false;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& target) : target_(target) {
    const std::wstring wideTarget = WideFromUtf8(target);
    if (wideTarget.empty()) {
        error_ = ENOENT;
        return;
    }
    const Kind kind = KindOf(wideTarget);
    if (kind == Kind::kOtherDevice) {
        error_ = ENOTSUP;
        return;
    }
    if (kind == Kind::kNullDevice) {
        inPlace_ = true;
        if (_wsopen_s(&fd_, L"NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0) {
            error_ = errno;
            fd_ = -1;
        }
        return;
    }
    const DWORD attributes = GetFileAttributesW(wideTarget.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error_ = EISDIR;
        return;
    }
    // An existing file is opened as a plain write would open it: a read-only one is refused,
    // as the write would be, rather than replaced past its mark. The descriptor also serves to
    // write it in place when it cannot be replaced, and a link is written through it, in
    // place, never resolved here and replaced by a file of ours.
    int existing = -1;
    if (exists) {
        const errno_t opened = _wsopen_s(&existing, wideTarget.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT,
                                         _SH_DENYNO, 0);
        if (opened != 0) {
            error_ = opened;
            return;
        }
        if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(existing))) != FILE_TYPE_DISK) {
            _close(existing);
            error_ = ENOTSUP;
            return;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            fd_ = existing;
            inPlace_ = true;
            return;
        }
    }
    const std::wstring folder = FolderOf(wideTarget);
    errno_t createError = 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        const std::wstring name = RandomName();
        if (name.empty()) {
            createError = EIO;
            break;
        }
        const std::wstring candidate = folder + name;
        createError = _wsopen_s(&fd_, candidate.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (createError == 0) {
            temporary_ = Utf8FromWide(candidate);
            break;
        }
        fd_ = -1;
        if (createError != EEXIST) break;
    }
    if (fd_ >= 0) {
        if (existing >= 0) _close(existing);
        return;
    }
    temporary_.clear();
    // A writable file in a folder where no file can be made is written in place, as a plain
    // write would; anything else that stops the temporary file stops the write.
    if (existing >= 0 && (createError == EACCES || createError == EPERM || createError == EROFS)) {
        fd_ = existing;
        inPlace_ = true;
        return;
    }
    if (existing >= 0) _close(existing);
    error_ = createError ? createError : EIO;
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
        const bool onDisk = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd_))) == FILE_TYPE_DISK;
        bool written = step(onDisk ? RewriteInPlace(fd_, text) : WriteAll(fd_, text), errno);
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
