// Whether a patch file can be opened in the memory there is, judged before it is read: on a
// system that grants memory it does not have, a file too large would not fail to allocate but
// get the process killed, so it is refused up front with a message instead.
#ifndef MAXHOST_TOOL_MEMORY_ESTIMATE_H
#define MAXHOST_TOOL_MEMORY_ESTIMATE_H

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace maxhost_tool {

// Opening a patch takes about this many bytes per byte of its file: the text, its JSON
// document, and the objects, attributes and cords made from it (a million boxes of a 208 MB
// file took 6.8 GB in bench/patch_scale_bench.cpp). A file needing more than the memory
// available is refused rather than risked.
constexpr std::uint64_t kBytesPerFileByte = 32;

// The memory this process may still take: the system's available memory and swap, within the
// address-space and data limits set on the process. UINT64_MAX when nothing says.
std::uint64_t available_memory();

// Empty when a file of this kind and size fits; else the problem to report ("too large for
// memory: ..."). Only regular files are judged (a pipe says no size).
std::string memory_refusal(const struct stat &st);

} // namespace maxhost_tool

#endif
