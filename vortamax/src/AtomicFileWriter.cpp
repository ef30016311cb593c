// Whole-file replacement through a temporary file in the target's folder.
#include "vortamax/AtomicFileWriter.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vortamax {

namespace {

// A symbolic link is followed, so that the file it names is replaced and the link stays.
std::string ResolveTarget(const std::string& target) {
    struct stat st;
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(target.c_str(), resolved)) return resolved;
    }
    return target;
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::string::size_type left = text.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::string::size_type>(n);
    }
    return true;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& target) : target_(ResolveTarget(target)) {
    if (target_.empty()) {
        error_ = ENOENT;
        return;
    }
    struct stat current;
    if (stat(target_.c_str(), &current) == 0 && !S_ISREG(current.st_mode)) {
        if (S_ISDIR(current.st_mode)) {
            error_ = EISDIR;
            return;
        }
        inPlace_ = true;
        fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd_ < 0) error_ = errno;
        return;
    }
    // A file its owner made read-only is not replaced: renaming over it would pass by its
    // permissions, which a plain write would not.
    if (access(target_.c_str(), F_OK) == 0 && access(target_.c_str(), W_OK) != 0) {
        error_ = errno;
        return;
    }
    const std::string stem = FolderOf(target_) + "/." + NameOf(target_) + ".tmp";
    static unsigned long counter = 0;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = stem + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(++counter);
        // 0666 under the umask: a new file gets the permissions a plain create would give.
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        error_ = errno;
        temporary_.clear();
        return;
    }
    struct stat existing;
    if (stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        fchmod(fd_, existing.st_mode & 07777); // a replaced file keeps its permissions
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
    // Keeps the first failure's errno: what comes after (close, unlink) may change errno.
    auto step = [this](bool ok) {
        if (!ok && error_ == 0) error_ = errno ? errno : EIO;
        return ok;
    };
    if (inPlace_) {
        bool written = step(WriteAll(fd_, text));
        written = step(close(fd_) == 0) && written;
        fd_ = -1;
        return written;
    }
    bool ok = step(WriteAll(fd_, text)) && step(fsync(fd_) == 0);
    ok = step(close(fd_) == 0) && ok;
    fd_ = -1;
    ok = ok && step(std::rename(temporary_.c_str(), target_.c_str()) == 0);
    if (!ok) unlink(temporary_.c_str());
    temporary_.clear();
    return ok;
}

void AtomicFileWriter::Discard() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
    if (inPlace_) return; // the target itself: never removed
    unlink(temporary_.c_str());
    temporary_.clear();
}

} // namespace vortamax
