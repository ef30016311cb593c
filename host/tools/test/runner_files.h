// The files "maxhost test" reads and writes (expected files, the outputs it compares, the
// JUnit report): read from regular files only, written whole through a temporary file.
#ifndef MAXHOST_TOOL_RUNNER_FILES_H
#define MAXHOST_TOOL_RUNNER_FILES_H

#include <string>

namespace maxhost_tool {

// Reads the regular file path whole; false with why set ("cannot read PATH: REASON") for a
// missing file, a pipe, device or folder (refused, never waited on) or one past the host's
// whole-file limit.
bool readRunnerFile(const std::string &path, std::string &text, std::string &why);

// Replaces path with text through a temporary file beside it renamed over it, so a failed
// write leaves the old file whole; on POSIX a link planted in a shared folder is refused.
// False with why set ("cannot write PATH: REASON").
bool writeRunnerFile(const std::string &path, const std::string &text, std::string &why);

} // namespace maxhost_tool

#endif
