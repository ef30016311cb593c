// Standard output of the maxhost command, gathered in a buffer of its own: the lines of a long
// script leave in large writes instead of one system call each. A terminal still sees each
// line when it is printed, and a crash keeps every line printed before it: the fatal signals
// write the buffer out before the process ends.
#ifndef MAXHOST_TOOL_OUTPUT_BUFFER_H
#define MAXHOST_TOOL_OUTPUT_BUFFER_H

#include <cstddef>
#include <string>

namespace maxhost_tool {

// Appends one line (a newline is added).
void bufferLine(const char *text, std::size_t size);
inline void bufferLine(const std::string &line) {
    bufferLine(line.data(), line.size());
}

// Hands what is gathered to standard output and flushes it. Whatever else writes on standard
// output or standard error calls this first, so the lines keep their order.
void flushOutput();

// Hands what is gathered to stdio without flushing it (no system call): before each script
// line, so that an external writing on standard output itself (a file it is told to write at
// /dev/stdout), which flushes stdio first, finds the lines printed before already there.
void handOverOutput();

// Gathers from now on (each line goes out at once when standard output is a terminal), with
// the fatal-signal and exit flushes in place; stop flushes and takes them away.
void startOutputBuffer();
void stopOutputBuffer();

} // namespace maxhost_tool

#endif
