// Writes a text file so that readers see either the old file or the whole new one: the text is
// gathered in memory, written to a temporary file beside the target and renamed over it.
// A failure at any step leaves the target as it was and removes the temporary file.
// The writer never writes where a plain write of the path by this user would be refused:
// - an existing file is opened as a plain write opens it, so a read-only one is refused;
// - a target that is a symbolic link is written through the link, in place, as the kernel
//   follows it (or refuses to); the link is never resolved here and renamed over; in a sticky
//   folder every user may write (/tmp), a link is followed only when its owner is this user or
//   the folder's owner, the kernel's rule for protected links applied whatever the kernel's
//   setting (Error() is EACCES, Reason() names the link);
// - a pipe, socket or device is refused (Error() is ENOTSUP) without being opened, /dev/null
//   aside, which takes the text and drops it; /dev/stdout, /dev/stderr and their /dev/fd and
//   /proc/self/fd names print the text on that stream, where its output stands;
// - a writable file that cannot be replaced (its folder not writable, or an owner or group it
//   could not keep) is rewritten in place and synced, its old content put back if a write
//   fails midway.
// The temporary file has a short random name (".tmp-" and ten letters or digits), so any name
// the target may have fits, and no other user can make it ahead. A replaced file keeps its
// owner, group and mode.
#ifndef VORTAMAX_ATOMIC_FILE_WRITER_H
#define VORTAMAX_ATOMIC_FILE_WRITER_H

#include <cstring>
#include <sstream>
#include <string>

namespace vortamax {

class AtomicFileWriter {
public:
    // Creates the temporary file at once, so that a target that cannot be written is known
    // before any text is built (IsOpen).
    explicit AtomicFileWriter(const std::string &target);
    ~AtomicFileWriter(); // discards whatever was not committed
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The errno of the step that failed (opening, writing, syncing, closing, renaming), or 0.
    int Error() const { return error_; }
    // Why the writer could not open or commit, as a sentence for the console.
    std::string Reason() const {
        return refusal_.empty() ? std::string(std::strerror(error_)) : refusal_;
    }
    std::ostream &Stream() { return text_; }

    // Writes the text, syncs it and renames it over the target. True only when all of that
    // succeeded; the writer is closed afterwards either way.
    bool Commit();
    // Drops the text and the temporary file; the target is untouched.
    void Discard();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool inPlace_ = false; // writing straight into the target (a link, a stream, /dev/null...)
    int error_ = 0;
    std::string refusal_; // a refusal that errno alone does not explain
    std::ostringstream text_;
};

} // namespace vortamax

#endif
