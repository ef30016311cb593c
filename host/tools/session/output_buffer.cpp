#include "session/output_buffer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "session/terminal_status.h"

namespace maxhost_tool {

namespace {

// Large enough that a write carries a few thousand lines, small enough to stay in cache.
constexpr std::size_t kBufferSize = std::size_t(1) << 16;
char buffer[kBufferSize];
std::size_t used = 0;
// Console lines come from any thread (post and its family may be called from any): one lock
// keeps each line whole and the lines of one thread in the order it printed them.
std::mutex bufferLock;
bool gathering = false;
bool lineByLine = false;

#ifdef _WIN32
// Windows has no SIGBUS and no sigaction: a crash (access violation, illegal instruction, ...)
// comes to the unhandled exception filter, and abort() raises SIGABRT through the C runtime's
// signal(). Both flush first and then hand over to what was there before.
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
void (*previousAbort)(int) = SIG_DFL;
#else
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
struct sigaction previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];
#endif
bool handlersInstalled = false;

void lockStdout() {
#ifdef _WIN32
    _lock_file(stdout);
#else
    flockfile(stdout);
#endif
}

void unlockStdout() {
#ifdef _WIN32
    _unlock_file(stdout);
#else
    funlockfile(stdout);
#endif
}

void handOver() {
    if (used == 0)
        return;
    std::fwrite(buffer, 1, used, stdout);
    used = 0;
}

void flushLocked() {
    // A line for the terminal goes where the status line was, not after it.
    if (lineByLine)
        eraseStatusLine();
    handOver();
    std::fflush(stdout);
}

// Calls that are safe in a signal handler (write, sigaction, raise), and stdio's buffer of
// standard output: it holds the lines handed over before the last script line (echo lines,
// what cat printed), older than those in our buffer, so it goes first. It is flushed only when
// its lock can be had at once (a thread stopped inside stdio would hold it for ever): a crash
// never hangs for it. Windows' C runtime has no try-lock: a thread of its own flushes it, and
// the crash waits a second at most for that thread (a held lock is then given up on, as on
// Linux).
#ifdef _WIN32
DWORD WINAPI flushStdio(void *) {
    std::fflush(stdout);
    return 0;
}
#endif

void flushForCrash() {
#ifdef _WIN32
    if (const HANDLE flusher = CreateThread(nullptr, 0, flushStdio, nullptr, 0, nullptr)) {
        WaitForSingleObject(flusher, 1000);
        CloseHandle(flusher);
    }
#else
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
#endif
    std::size_t done = 0;
    while (done < used) {
        const auto n = ::write(STDOUT_FILENO, buffer + done, static_cast<unsigned>(used - done));
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    used = 0;
}

#ifdef _WIN32
LONG WINAPI onCrash(EXCEPTION_POINTERS *info) {
    flushForCrash();
    return previousFilter ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int signal) {
    flushForCrash();
    std::signal(SIGABRT, previousAbort);
    std::raise(signal);
}

void installHandlers() {
    previousFilter = SetUnhandledExceptionFilter(onCrash);
    previousAbort = std::signal(SIGABRT, onAbort);
    if (previousAbort == SIG_ERR)
        previousAbort = SIG_DFL;
}

void removeHandlers() {
    SetUnhandledExceptionFilter(previousFilter);
    std::signal(SIGABRT, previousAbort);
}
#else
void onFatalSignal(int signal) {
    flushForCrash();
    // The handler that was there before (the default, or a sanitizer's report) takes over.
    for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        if (kFatalSignals[i] == signal)
            sigaction(signal, &previous[i], nullptr);
    raise(signal);
}

void installHandlers() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        sigaction(kFatalSignals[i], &action, &previous[i]);
}

void removeHandlers() {
    for (std::size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
        sigaction(kFatalSignals[i], &previous[i], nullptr);
}
#endif

void flushAtExit() {
    flushOutput();
}

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer that stops the process on a report (halt_on_error) ends it without a signal and
// without the exit handlers: what was printed before the report goes out from here.
void flushAtSanitizerDeath() {
    flushForCrash();
}
#endif

void writeLine(const char *text, std::size_t size) {
    std::fwrite(text, 1, size, stdout);
    std::fputc('\n', stdout);
}

} // namespace

void bufferLine(const char *text, std::size_t size) {
    std::lock_guard<std::mutex> hold(bufferLock);
    if (!gathering) {
        // Held across both writes, so that no other thread's line comes between them.
        lockStdout();
        writeLine(text, size);
        unlockStdout();
        return;
    }
    if (used + size + 1 > kBufferSize) {
        handOver();
        if (size + 1 > kBufferSize) { // a line longer than the buffer goes straight out
            writeLine(text, size);
            std::fflush(stdout);
            return;
        }
    }
    std::memcpy(buffer + used, text, size);
    used += size;
    buffer[used++] = '\n';
    if (lineByLine)
        flushLocked();
}

void handOverOutput() {
    std::lock_guard<std::mutex> hold(bufferLock);
    handOver();
}

void flushOutput() {
    std::lock_guard<std::mutex> hold(bufferLock);
    flushLocked();
}

void startOutputBuffer() {
    if (gathering)
        return;
    flushOutput();
    std::lock_guard<std::mutex> hold(bufferLock);
    lineByLine = isatty(STDOUT_FILENO) != 0;
    // Everything that goes through the buffer is flushed by hand; stdio itself need not look
    // for line ends.
    std::setvbuf(stdout, nullptr, _IOFBF, kBufferSize);
    if (!handlersInstalled) {
        installHandlers();
        handlersInstalled = true;
    }
    static bool exitFlushRegistered = false;
    if (!exitFlushRegistered) {
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(flushAtSanitizerDeath);
#endif
        std::atexit(flushAtExit);
        exitFlushRegistered = true;
    }
    gathering = true;
}

void stopOutputBuffer() {
    std::lock_guard<std::mutex> hold(bufferLock);
    flushLocked();
    gathering = false;
    if (handlersInstalled) {
        removeHandlers();
        handlersInstalled = false;
    }
}

} // namespace maxhost_tool
