// Whole files read from regular files only and written through a temporary file renamed over
// the target (maxhost/safe_files.h), with the rule for links planted in shared folders. The
// POSIX form; safe_files_windows.cpp holds the Windows one.
#ifndef _WIN32

#include "maxhost/safe_files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maxhost {

namespace {

std::string folderOf(const std::string &path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// What a file that is there but no regular file is, for the refusal's sentence.
const char *kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "no regular file";
}

// A folder keeps the system's own words, as every other failure of open does.
std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    return std::string(kindOf(mode)) + ", not a file: refused";
}

std::string failure(const char *what, const std::string &path, const std::string &reason) {
    return std::string("cannot ") + what + " " + path + ": " + reason;
}

// Ten letters or digits from the system's random source, so that no other user can create the
// temporary file's name ahead of us.
std::string randomName() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[10];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char &b : bytes)
            b = static_cast<unsigned char>(device());
    }
    std::string name = ".tmp-";
    for (unsigned char b : bytes)
        name += letters[b % (sizeof letters - 1)];
    return name;
}

bool writeAll(int fd, const char *p, std::size_t left) {
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string &folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// Writes an existing file in place through fd: for a file this user may write in a folder it
// may not create files in, or one it cannot hand back to its owner, as a plain write would.
// The file grows to its new length before any byte is overwritten, so a full disk is met while
// the old text is whole.
bool rewriteInPlace(int fd, const std::string &text) {
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    const off_t size = static_cast<off_t>(text.size());
    if (size > st.st_size) {
        const int grown = posix_fallocate(fd, 0, size);
        if (grown != 0 && grown != EOPNOTSUPP && grown != EINVAL) {
            errno = grown;
            return false;
        }
    }
    if (lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, text.data(), text.size()))
        return false;
    return ftruncate(fd, size) == 0 && fsync(fd) == 0;
}

} // namespace

std::string linkRefusal(const std::string &path) {
    struct stat link;
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return {};
    const std::string folder = folderOf(path);
    struct stat place;
    if (stat(folder.c_str(), &place) != 0)
        return {};
    const bool shared = (place.st_mode & S_ISVTX) && (place.st_mode & S_IWOTH);
    // The kernel's rule: in such a folder a link is followed when its owner is the user who
    // follows it, or the folder's owner (who could replace it anyway).
    if (!shared || link.st_uid == geteuid() || link.st_uid == place.st_uid)
        return {};
    return "a link in the shared folder " + folder + " made by another user: not followed";
}

std::string notARegularFileRefusal(const std::string &path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    return {};
}

int openRegularFileForReading(const std::string &path, std::string &reason) {
    std::string &why = reason;
    why = linkRefusal(path);
    if (!why.empty())
        return -1;
    // Refused on its name first, so that a device is never opened; then again on what was
    // opened (O_NONBLOCK: a pipe put there meanwhile opens at once instead of waiting).
    why = notARegularFileRefusal(path);
    if (!why.empty())
        return -1;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = notRegular(st.st_mode);
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) {
        why = failure("read", path, std::strerror(errno));
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
        why = failure("read", path,
                      "too large (" + std::to_string(st.st_size >> 20) + " MB, at most " +
                          std::to_string(limit >> 20) + " MB)");
        return false;
    }
    try {
        text.reserve(static_cast<std::size_t>(st.st_size));
        char chunk[1 << 16];
        for (;;) {
            const ssize_t n = read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = failure("read", path, std::strerror(errno));
                text.clear();
                return false;
            }
            if (n == 0)
                break;
            // A file that grows while it is read is held to the same limit.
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
    // A link is written where it leads, the link kept: the temporary file goes beside the
    // file it names. A link that leads nowhere is refused rather than made to create a file
    // somewhere the user did not name.
    std::string target = path;
    struct stat named;
    if (lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
        char *resolved = realpath(path.c_str(), nullptr);
        if (!resolved) {
            why = failure("write", path, "a link to no file: not followed");
            return false;
        }
        target = resolved;
        std::free(resolved);
    }
    struct stat current {};
    const bool exists = stat(target.c_str(), &current) == 0;
    if (exists && !S_ISREG(current.st_mode)) {
        why = failure("write", path, notRegular(current.st_mode));
        return false;
    }
    // An existing file is opened as a plain write would open it: one this user may not write
    // is refused, not replaced by a rename that passes by its permissions.
    int existing = -1;
    if (exists) {
        existing = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat opened;
        if (existing < 0 || fstat(existing, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            why = failure("write", path,
                          existing < 0 ? std::strerror(errno) : notRegular(opened.st_mode));
            if (existing >= 0)
                close(existing);
            return false;
        }
    }
    struct Closer {
        int &fd;
        ~Closer() {
            if (fd >= 0)
                close(fd);
        }
    } closeExisting{existing};
    const std::string folder = folderOf(target);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + "/" + randomName();
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    const int createError = fd < 0 ? errno : 0;
    // The replacement takes the old file's owner, group and mode before any text is in it; a
    // file that cannot be handed back to its owner is written in place instead, keeping it.
    if (fd >= 0 && exists) {
        struct stat made;
        const bool owned =
            fstat(fd, &made) == 0 && made.st_uid == current.st_uid && made.st_gid == current.st_gid;
        if ((!owned && fchown(fd, current.st_uid, current.st_gid) != 0) ||
            fchmod(fd, current.st_mode & 07777) != 0) {
            close(fd);
            unlink(temporary.c_str());
            fd = -1;
        }
    }
    if (fd < 0) {
        if (existing >= 0 && (createError == 0 || createError == EACCES || createError == EPERM ||
                              createError == EROFS)) {
            if (rewriteInPlace(existing, text))
                return true;
            why = failure("write", path, std::strerror(errno));
            return false;
        }
        why = failure("write", path, std::strerror(createError ? createError : EIO));
        return false;
    }
    bool ok = writeAll(fd, text.data(), text.size()) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        why = failure("write", path, std::strerror(error ? error : EIO)) +
              (exists ? " (the old file is kept as it was)" : "");
        return false;
    }
    syncFolder(folder);
    return true;
}

int openRegularFileForWriting(const std::string &path, bool readable, bool truncate,
                              std::string &reason) {
    reason = linkRefusal(path);
    if (reason.empty())
        reason = notARegularFileRefusal(path);
    if (!reason.empty())
        return -1;
    // Never O_TRUNC on open: what was opened is checked first, so that a pipe or device put
    // there meanwhile is neither waited on (O_NONBLOCK) nor emptied.
    const int access = readable ? O_RDWR : O_WRONLY;
    const int fd = open(path.c_str(), access | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = errno == ENXIO ? notRegular(S_IFIFO) : std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = notRegular(st.st_mode);
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (truncate && ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

FileReplacement::~FileReplacement() {
    abandon();
}

int FileReplacement::begin(const std::string &path, std::string &why) {
    abandon();
    path_ = path;
    if (path.empty()) {
        why = "cannot write a file with no name";
        return -1;
    }
    why = linkRefusal(path);
    if (!why.empty()) {
        why = failure("write", path, why);
        return -1;
    }
    target_ = path;
    struct stat named;
    if (lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode)) {
        char *resolved = realpath(path.c_str(), nullptr);
        if (!resolved) {
            why = failure("write", path, "a link to no file: not followed");
            return -1;
        }
        target_ = resolved;
        std::free(resolved);
    }
    struct stat current {};
    const bool exists = stat(target_.c_str(), &current) == 0;
    if (exists && !S_ISREG(current.st_mode)) {
        why = failure("write", path, notRegular(current.st_mode));
        return -1;
    }
    // A file this user may not write is refused, not replaced by a rename past its rights.
    if (exists && access(target_.c_str(), W_OK) != 0) {
        why = failure("write", path, std::strerror(errno));
        return -1;
    }
    const std::string folder = folderOf(target_);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = folder + "/" + randomName();
        fd_ = open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   exists ? 0600 : 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        why = failure("write", path, std::strerror(errno));
        temporary_.clear();
        return -1;
    }
    // The replacement keeps the old file's mode (and owner, where this user may give it).
    if (exists) {
        if (fchown(fd_, current.st_uid, current.st_gid) != 0) {
            // Not ours to give: the file becomes this user's, as a copy would.
        }
        fchmod(fd_, current.st_mode & 07777);
    }
    return fd_;
}

bool FileReplacement::commit(std::string &why) {
    if (temporary_.empty()) {
        why = failure("write", path_, "nothing was written");
        return false;
    }
    bool ok = true;
    int error = 0;
    if (fd_ >= 0) {
        ok = fsync(fd_) == 0;
        error = ok ? 0 : errno;
        if (close(fd_) != 0 && ok) {
            ok = false;
            error = errno;
        }
        fd_ = -1;
    }
    if (ok && std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        why = failure("write", path_, std::strerror(error ? error : EIO)) +
              " (the old file is kept as it was)";
        abandon();
        return false;
    }
    temporary_.clear();
    syncFolder(folderOf(target_));
    return true;
}

void FileReplacement::abandon() {
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        unlink(temporary_.c_str());
    temporary_.clear();
}

} // namespace maxhost

#endif
