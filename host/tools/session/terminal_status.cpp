// The status line: a carriage return and "erase to the end of the line" before each text, so
// it is written over in place, and the same to take it away.
#include "session/terminal_status.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define MAXHOST_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define MAXHOST_ISATTY(fd) isatty(fd)
#endif

namespace maxhost_tool {

namespace {

// Lines of output erase it from any thread that prints (under the output's lock); the wait
// that shows it runs on the main thread.
std::atomic<bool> shown{false};

} // namespace

bool statusLineWanted() {
    if (!MAXHOST_ISATTY(2))
        return false;
    const char *term = std::getenv("TERM");
    return !(term && std::strcmp(term, "dumb") == 0);
}

void showStatusLine(const std::string &text) {
    std::fprintf(stderr, "\r\033[K%s", text.c_str());
    std::fflush(stderr);
    shown = true;
}

void eraseStatusLine() {
    if (!shown.exchange(false))
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

} // namespace maxhost_tool
