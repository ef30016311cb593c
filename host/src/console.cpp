// Console lines: every post, warning, error and bug goes through one sink.
#include "maxhost/host.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// Formats console messages and passes each to the installed sink, or to standard error while there
// is none. The public calls differ only in level and object; they reach emit through MAXHOST_EMIT,
// and emit has format build the text.
maxhost_console_fn sink = nullptr;
void *sinkContext = nullptr;

const char *levelName(int level) {
    switch (level) {
    case MAXHOST_WARN: return "warn";
    case MAXHOST_ERROR: return "error";
    case MAXHOST_BUG: return "bug";
    default: return "post";
    }
}

std::string format(const char *fmt, va_list args) {
    if (!fmt) return std::string();
    va_list copy;
    // Measuring uses up a va_list, so the first pass works on a copy and args stays fresh for a
    // second one.
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n leaves out the terminator: 511 characters fit in small, 512 do not.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    // For n = 600 this makes 601 bytes, since vsnprintf also writes a terminator; the resize then
    // drops it.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), fmt, args);
    text.resize(static_cast<size_t>(n));
    return text;
}

void emit(int level, t_object *x, const char *fmt, va_list args) {
    std::string text = format(fmt, args);
    if (sink) {
        // The text lives only until emit returns, so a sink that keeps it must copy it.
        sink(sinkContext, level, x, text.c_str());
        return;
    }
    // No program has asked for the lines: they go to standard error rather than nowhere.
    const char *name = x ? maxhost_boxname(x) : nullptr;
    if (name) std::fprintf(stderr, "%s %s: %s\n", levelName(level), name, text.c_str());
    else std::fprintf(stderr, "%s: %s\n", levelName(level), text.c_str());
}

} // namespace

extern "C" {

void maxhost_set_console_sink(maxhost_console_fn fn, void *ctx) {
    sink = fn;
    sinkContext = ctx;
}

// A macro because va_start must run in the variadic function itself, with fmt as its last named
// parameter.
#define MAXHOST_EMIT(level, x, fmt)                                                            \
    do {                                                                                       \
        va_list args;                                                                          \
        va_start(args, fmt);                                                                   \
        emit(level, x, fmt, args);                                                             \
        va_end(args);                                                                          \
    } while (0)

void post(const char *fmt, ...) { MAXHOST_EMIT(MAXHOST_POST, nullptr, fmt); }
void error(const char *fmt, ...) { MAXHOST_EMIT(MAXHOST_ERROR, nullptr, fmt); }
void object_post(t_object *x, const char *s, ...) { MAXHOST_EMIT(MAXHOST_POST, x, s); }
void object_warn(t_object *x, const char *s, ...) { MAXHOST_EMIT(MAXHOST_WARN, x, s); }
void object_error(t_object *x, const char *s, ...) { MAXHOST_EMIT(MAXHOST_ERROR, x, s); }
void object_bug(t_object *x, const char *s, ...) { MAXHOST_EMIT(MAXHOST_BUG, x, s); }

} // extern "C"
