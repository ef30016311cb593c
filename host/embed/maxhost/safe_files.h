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

} // namespace maxhost

#endif
