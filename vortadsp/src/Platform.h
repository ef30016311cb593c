// The few system services the library needs, one implementation per system family: posix/ for
// Linux and macOS, windows/ for Windows. The build compiles exactly one of them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vortadsp {
namespace platform {

/// Writes the bytes to standard error with the one call that needs nothing more: for last
/// words, when nothing else may be relied on.
void WriteToStandardError(const char *text, std::size_t length) noexcept;

/// One entry of the system log under the identity "vortadsp", copied to standard error.
/// Throws only what allocating may throw.
void WriteSystemLogEntry(const std::string &entry);

/// The return addresses of the current call stack, innermost first: at most `capacity`.
int CaptureFrames(void **addresses, int capacity);

/// One line per frame, "module(symbol+0x1a) [0xaddress]" or the system's own shape for it
/// (Backtrace reads both); empty when the frames cannot be described at all.
std::vector<std::string> DescribeFrames(void *const *addresses, int count);

/// The home folder of the user called `user`; false when there is no such user or no folder.
bool HomeFolderOfUser(const std::string &user, std::string &home);

/// The current working directory, in the system's spelling; false when the system cannot
/// report it within `size` bytes.
bool WorkingDirectory(char *buffer, std::size_t size);

} // namespace platform
} // namespace vortadsp
