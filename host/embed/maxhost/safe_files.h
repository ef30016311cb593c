// The one way the host reads and writes whole files (dictionaries, pattrstorage slots, patches
// and abstractions, preferences, sound files): readers open regular files only and never wait
// on a pipe or a device; writers write a temporary file beside the target and rename it over,
// so a write that fails leaves the old file whole; a link planted in a shared folder is not
// followed. Every failure comes back as a sentence naming the file. Exported by libmaxhost for
// the maxhost command as for its own rooms.
#ifndef MAXHOST_SAFE_FILES_H
#define MAXHOST_SAFE_FILES_H

#include <cstdint>
#include <string>

namespace maxhost {

// The size past which a whole-file read is refused: 256 MB, far beyond any patch, dictionary
// or preset file, and well short of what would exhaust a machine's memory.
constexpr std::uint64_t kWholeFileReadLimit = std::uint64_t(256) << 20;

// Opens path for reading when it is a regular file; answers the descriptor (close it), or -1
// with reason set, without the path ("a pipe, not a file: refused", "No such file or
// directory"). A pipe, socket, device or folder is refused before anything waits on it; a
// planted link (see linkRefusal) is refused.
int openRegularFileForReading(const std::string &path, std::string &reason);

// Reads the regular file path whole into text, refusing one larger than limit bytes. False
// with why set when it cannot ("cannot read PATH: REASON"), text then empty.
bool readWholeFile(const std::string &path, std::string &text, std::string &why,
                   std::uint64_t limit = kWholeFileReadLimit);

// Replaces path with text: written to a temporary file in the target's folder, synced, then
// renamed over the target, so the old file stays whole until the new one is complete. A
// target that is a link is written where the link leads (the link stays). False with why set
// when it cannot ("cannot write PATH: REASON"; the old file, if any, untouched).
bool writeWholeFile(const std::string &path, const std::string &text, std::string &why);

// Empty when the last part of path may be followed; otherwise the reason it is not: a link
// in a sticky folder every user may write (/tmp) is followed only when this user owns the link
// or the folder, the kernel's rule for protected links, applied whatever the kernel's setting,
// so another user's link cannot redirect a write to this user's files.
std::string linkRefusal(const std::string &path);

// The reason what path names is refused when it is there and no regular file (a pipe, socket,
// device or folder), empty otherwise: for code that opens the file itself (sound files).
std::string notARegularFileRefusal(const std::string &path);

// Opens path for a file object that reads and writes where it likes (a script's File):
// created when missing (mode 0666 less the umask), emptied when truncate is set, writable
// and, when readable is set, readable too. Refused as openRegularFileForReading refuses: a
// planted link, or anything there that is no regular file, never waited on. The descriptor
// (close it), or -1 with reason set, without the path.
int openRegularFileForWriting(const std::string &path, bool readable, bool truncate,
                              std::string &reason);

// A replacement of a file written by code that streams it itself (sound files, drawings):
// begin checks the target as writeWholeFile does and creates a temporary file beside it,
// answering its descriptor (this object keeps it; release it when a library takes it over);
// commit renames the temporary file over the target. Dropped without a commit, the temporary
// file is removed, so the old file stays whole whatever failed in between.
class FileReplacement {
public:
    FileReplacement() = default;
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;
    ~FileReplacement();

    // -1 with why set ("cannot write PATH: REASON") when the target may not be replaced.
    int begin(const std::string &path, std::string &why);
    // The descriptor is no longer this object's to close (sf_open_fd with SF_TRUE owns it).
    void releaseDescriptor() { fd_ = -1; }
    // Syncs and renames over the target; false with why set (the temporary file removed).
    bool commit(std::string &why);
    // Removes the temporary file, the target untouched.
    void abandon();
    const std::string &temporaryPath() const { return temporary_; }

private:
    std::string path_;      // as named, for messages
    std::string target_;    // where a link leads
    std::string temporary_; // empty when nothing is pending
    int fd_ = -1;
};

} // namespace maxhost

#endif
