// Writes a text file so that readers see either the old file or the whole new one: the text is
// gathered in memory, written to a temporary file beside the target and renamed over it.
// A failure at any step leaves the target as it was and removes the temporary file. A target
// that exists but may not be written (a read-only file) is refused, as a plain write would be.
// A target that exists and is no regular file (a device, a pipe) is written in place: renaming
// over it would replace the device itself.
#ifndef VORTAMAX_ATOMIC_FILE_WRITER_H
#define VORTAMAX_ATOMIC_FILE_WRITER_H

#include <sstream>
#include <string>

namespace vortamax {

class AtomicFileWriter {
public:
    // Creates the temporary file at once, so that a target that cannot be written is known
    // before any text is built (IsOpen).
    explicit AtomicFileWriter(const std::string& target);
    ~AtomicFileWriter(); // discards whatever was not committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // The errno of the step that failed (opening, writing, syncing, closing, renaming), or 0.
    int Error() const { return error_; }
    std::ostream& Stream() { return text_; }

    // Writes the text, syncs it and renames it over the target. True only when all of that
    // succeeded; the writer is closed afterwards either way.
    bool Commit();
    // Drops the text and the temporary file; the target is untouched.
    void Discard();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool inPlace_ = false; // writing straight into a target that is no regular file
    int error_ = 0;
    std::ostringstream text_;
};

} // namespace vortamax

#endif
