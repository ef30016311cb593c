// Whole-file replacement through a temporary file in the target's folder, or a write in place
// where replacing the file would pass by what a plain write of the path allows.
#include "vortamax/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <new>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vortamax {

namespace {

// What a target that no regular file is refused with: the write is not supported there.
constexpr int kNotARegularFile = ENOTSUP;

std::string FolderOf(const std::string &path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The descriptor a name of the process's own standard output or error stands for, else -1.
// Such a name means "print it here": opening it anew would start at the top of a redirected
// file and overwrite what was printed before.
int StandardStreamNamed(const std::string &path) {
    static const struct {
        const char *name;
        int fd;
    } names[] = {{"/dev/stdout", STDOUT_FILENO},     {"/dev/stderr", STDERR_FILENO},
                 {"/dev/fd/1", STDOUT_FILENO},       {"/dev/fd/2", STDERR_FILENO},
                 {"/proc/self/fd/1", STDOUT_FILENO}, {"/proc/self/fd/2", STDERR_FILENO}};
    for (const auto &n : names)
        if (path == n.name)
            return n.fd;
    return -1;
}

bool IsNullDevice(const struct stat &st) {
    struct stat null;
    return S_ISCHR(st.st_mode) && stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
           null.st_rdev == st.st_rdev;
}

// Ten letters or digits drawn from the system's random source: a name no other user can
// guess ahead, and short, so that the temporary file fits wherever the target's name fits.
std::string RandomName() {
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

bool WriteAll(int fd, const char *p, std::size_t left) {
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

bool PwriteAll(int fd, const char *p, std::size_t left, off_t at) {
    while (left > 0) {
        const ssize_t n = pwrite(fd, p, left, at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        at += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file's content, when the descriptor can read it whole; false otherwise.
bool ReadWhole(int fd, off_t size, std::string &content) {
    try {
        content.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc &) {
        return false;
    }
    off_t at = 0;
    while (at < size) {
        const ssize_t n = pread(fd, &content[static_cast<std::size_t>(at)],
                                static_cast<std::size_t>(size - at), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

// Rewrites a regular file in place and syncs it. The file grows to its new size before any
// byte of it is overwritten, so a full disk is met while the old content is whole; a write
// that fails later puts the old content back when it could be read beforehand.
bool RewriteInPlace(int fd, const std::string &text) {
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    std::string old;
    const bool kept = ReadWhole(fd, st.st_size, old);
    const off_t size = static_cast<off_t>(text.size());
    if (size > st.st_size) {
        const int grown = posix_fallocate(fd, 0, size);
        // Some file systems cannot reserve space ahead; the write itself then finds out.
        if (grown != 0 && grown != EOPNOTSUPP && grown != EINVAL) {
            const int restored = ftruncate(fd, st.st_size); // the old length, where it can be
            (void)restored;
            errno = grown;
            return false;
        }
    }
    if (PwriteAll(fd, text.data(), text.size(), 0) && ftruncate(fd, size) == 0 && fsync(fd) == 0)
        return true;
    const int failed = errno;
    if (kept && PwriteAll(fd, old.data(), old.size(), 0) && ftruncate(fd, st.st_size) == 0)
        fsync(fd);
    errno = failed;
    return false;
}

// Syncs the folder, so that a rename made in it survives a crash.
void SyncFolder(const std::string &folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string &target) : target_(target) {
    if (target_.empty()) {
        error_ = ENOENT;
        return;
    }
    const int stream = StandardStreamNamed(target_);
    if (stream >= 0) {
        inPlace_ = true;
        fd_ = fcntl(stream, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0)
            error_ = errno;
        return;
    }
    struct stat named;
    const bool exists = lstat(target_.c_str(), &named) == 0;
    if (exists && S_ISDIR(named.st_mode)) {
        error_ = EISDIR;
        return;
    }
    // A pipe, socket or device is refused before it is opened: opening one may wait for a
    // reader or act on the device. /dev/null takes the text and drops it, as asked.
    if (exists && !S_ISREG(named.st_mode) && !S_ISLNK(named.st_mode) && !IsNullDevice(named)) {
        error_ = kNotARegularFile;
        return;
    }
    if (exists && S_ISLNK(named.st_mode)) {
        // Another user's link in a shared sticky folder may lead to any file of this user's:
        // followed only when the link's owner is this user or the folder's (who could replace
        // it anyway), as the kernel does when fs.protected_symlinks is set.
        struct stat folder;
        const std::string place = FolderOf(target_);
        if (stat(place.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
            (folder.st_mode & S_IWOTH) && named.st_uid != geteuid() &&
            named.st_uid != folder.st_uid) {
            error_ = EACCES;
            refusal_ = target_ + " is a link in the shared folder " + place +
                       " made by another user: not followed";
            return;
        }
    }
    if (exists && !S_ISREG(named.st_mode)) {
        // A link is followed by the kernel, as a plain write would follow it, and only then:
        // the file it leads to is written through it, in place, never replaced by a file of
        // ours. O_NONBLOCK keeps a pipe with no reader from blocking the open; what turns out
        // to be no regular file is refused before anything is written, /dev/null aside.
        fd_ = open(target_.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno == EACCES || errno == EISDIR))
            fd_ =
                open(target_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        struct stat opened;
        if (fstat(fd_, &opened) != 0 || !(S_ISREG(opened.st_mode) || IsNullDevice(opened))) {
            error_ = S_ISDIR(opened.st_mode) ? EISDIR : kNotARegularFile;
            close(fd_);
            fd_ = -1;
            return;
        }
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        inPlace_ = true;
        return;
    }
    // An existing file is opened as a plain write would open it: one this user may not write
    // is refused, as the write would be, rather than replaced by a rename that passes by its
    // permissions. The descriptor also serves to write it in place if it cannot be replaced.
    int existing = -1;
    struct stat current {};
    if (exists) {
        existing = open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (existing < 0 && errno == EACCES)
            existing =
                open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (existing < 0 || fstat(existing, &current) != 0 || !S_ISREG(current.st_mode)) {
            error_ = existing < 0 ? errno : kNotARegularFile;
            if (existing >= 0)
                close(existing);
            return;
        }
        fcntl(existing, F_SETFL, fcntl(existing, F_GETFL) & ~O_NONBLOCK);
    }
    const std::string folder = FolderOf(target_);
    // A new file gets the permissions a plain create gives (0666 under the umask); the
    // temporary file of a replacement starts private to this user, and gets the replaced
    // file's owner, group and mode before any text is in it.
    const mode_t mode = exists ? 0600 : 0666;
    int created = -1;
    for (int attempt = 0; attempt < 100 && created < 0; ++attempt) {
        temporary_ = folder + "/" + RandomName();
        created =
            open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (created < 0 && errno != EEXIST)
            break;
    }
    const int createError = created < 0 ? errno : 0;
    if (created >= 0 && exists) {
        struct stat made;
        const bool owned = fstat(created, &made) == 0 && made.st_uid == current.st_uid &&
                           made.st_gid == current.st_gid;
        // A file this user may write but not hand back to its owner (another user's, or a
        // group this user is not in) is written in place: it keeps its owner that way.
        if ((!owned && fchown(created, current.st_uid, current.st_gid) != 0) ||
            fchmod(created, current.st_mode & 07777) != 0) {
            close(created);
            unlink(temporary_.c_str());
            created = -1;
        }
    }
    if (created >= 0) {
        fd_ = created;
        if (existing >= 0)
            close(existing);
        return;
    }
    temporary_.clear();
    // A writable file in a folder this user may not write (or not replace files in) is
    // written in place, as a plain write would; anything else that stops the temporary file
    // stops the write.
    if (existing >= 0 && (createError == 0 || createError == EACCES || createError == EPERM ||
                          createError == EROFS)) {
        fd_ = existing;
        inPlace_ = true;
        return;
    }
    if (existing >= 0)
        close(existing);
    error_ = createError ? createError : EIO;
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0)
        return false;
    // A stream that ran out of memory holds part of the text only: nothing is written then.
    std::string text;
    try {
        if (!text_)
            throw std::bad_alloc();
        text = text_.str();
    } catch (const std::bad_alloc &) {
        error_ = ENOMEM;
        Discard();
        return false;
    }
    // Keeps the first failure's errno: what comes after (close, unlink) may change errno.
    auto step = [this](bool ok) {
        if (!ok && error_ == 0)
            error_ = errno ? errno : EIO;
        return ok;
    };
    if (inPlace_) {
        struct stat st;
        const bool regular = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
        bool written;
        if (StandardStreamNamed(target_) >= 0) {
            // What the process printed before comes first, then the text, where it stands.
            std::fflush(nullptr);
            std::cout.flush();
            std::cerr.flush();
            written = step(WriteAll(fd_, text.data(), text.size()));
        } else if (regular) {
            written = step(RewriteInPlace(fd_, text));
        } else {
            written = step(WriteAll(fd_, text.data(), text.size()));
        }
        written = step(close(fd_) == 0) && written;
        fd_ = -1;
        return written;
    }
    bool ok = step(WriteAll(fd_, text.data(), text.size())) && step(fsync(fd_) == 0);
    ok = step(close(fd_) == 0) && ok;
    fd_ = -1;
    ok = ok && step(std::rename(temporary_.c_str(), target_.c_str()) == 0);
    if (ok)
        SyncFolder(FolderOf(target_));
    else
        unlink(temporary_.c_str());
    temporary_.clear();
    return ok;
}

void AtomicFileWriter::Discard() {
    if (fd_ < 0)
        return;
    close(fd_);
    fd_ = -1;
    if (inPlace_)
        return; // the target itself: never removed
    unlink(temporary_.c_str());
    temporary_.clear();
}

} // namespace vortamax
