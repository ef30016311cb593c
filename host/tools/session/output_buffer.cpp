#include "session/output_buffer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "session/terminal_status.h"

namespace maxhost_tool {

namespace {

// Large enough that a write carries a few thousand lines, small enough to stay in cache.
constexpr std::size_t kBufferSize = std::size_t(1) << 16;
char buffer[kBufferSize];
std::size_t used = 0;
bool gathering = false;
bool lineByLine = false;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];
bool handlersInstalled = false;

void handOver() {
    if (used == 0)
        return;
    std::fwrite(buffer, 1, used, stdout);
    used = 0;
}

// Only calls that are safe in a signal handler: write, sigaction, raise.
void onFatalSignal(int signal) {
    std::size_t done = 0;
    while (done < used) {
        const ssize_t n = ::write(STDOUT_FILENO, buffer + done, used - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    used = 0;
    // The handler that was there before (the default, or a sanitizer's report) takes over.
    for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        if (kFatalSignals[i] == signal)
            sigaction(signal, &previous[i], nullptr);
    raise(signal);
}

void flushAtExit() {
    flushOutput();
}

} // namespace

void bufferLine(const char *text, std::size_t size) {
    if (!gathering) {
        std::fwrite(text, 1, size, stdout);
        std::fputc('\n', stdout);
        return;
    }
    if (used + size + 1 > kBufferSize) {
        handOver();
        if (size + 1 > kBufferSize) { // a line longer than the buffer goes straight out
            std::fwrite(text, 1, size, stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
            return;
        }
    }
    std::memcpy(buffer + used, text, size);
    used += size;
    buffer[used++] = '\n';
    if (lineByLine)
        flushOutput();
}

void handOverOutput() {
    handOver();
}

void flushOutput() {
    // A line for the terminal goes where the status line was, not after it.
    if (lineByLine)
        eraseStatusLine();
    handOver();
    std::fflush(stdout);
}

void startOutputBuffer() {
    if (gathering)
        return;
    flushOutput();
    lineByLine = isatty(STDOUT_FILENO) != 0;
    // Everything that goes through the buffer is flushed by hand; stdio itself need not look
    // for line ends.
    std::setvbuf(stdout, nullptr, _IOFBF, kBufferSize);
    if (!handlersInstalled) {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
            sigaction(kFatalSignals[i], &action, &previous[i]);
        handlersInstalled = true;
    }
    static bool exitFlushRegistered = false;
    if (!exitFlushRegistered) {
        std::atexit(flushAtExit);
        exitFlushRegistered = true;
    }
    gathering = true;
}

void stopOutputBuffer() {
    flushOutput();
    gathering = false;
    if (handlersInstalled) {
        for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
            sigaction(kFatalSignals[i], &previous[i], nullptr);
        handlersInstalled = false;
    }
}

} // namespace maxhost_tool
