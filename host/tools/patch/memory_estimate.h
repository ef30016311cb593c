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
// document, and the objects, attributes and cords made from it. Measured as the peak resident
// memory (/usr/bin/time -v) of `maxhost FILE` on files of boxes and cords as
// bench/patch_scale_bench.cpp writes them (compact JSON, the densest a patch is saved in):
// 16.4 bytes per byte opening 1 000 000 boxes (a 186 MB file), 17.1 for 100 000 boxes;
// `--draw` of the same files 10.0 and 10.6. The allowance is 1.4 times the worst of those.
// JSON that is nothing but empty arrays takes 26 and may pass near the limit; running out of
// memory on the way is then reported by the reader. A file needing more than the memory
// available is refused rather than risked.
constexpr std::uint64_t kBytesPerFileByte = 24;

// The memory this process may still take: the system's available memory and swap, within the
// address-space and data limits set on the process. UINT64_MAX when nothing says.
std::uint64_t availableMemory();

// Empty when a file of this kind and size fits; else the problem to report ("too large for
// memory: ..."). Only regular files are judged (a pipe says no size).
std::string memoryRefusal(const struct stat &st);

} // namespace maxhost_tool

#endif
