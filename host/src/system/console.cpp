// Console lines: every post, warning, error and bug goes through one sink, the older calls
// (ouchstring, postatom, poststring) too.
#include "maxhost/host.h"
#include "system/console_listener.h"

#include "ext_obex_util.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <string>

namespace {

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

// Formats into `small` when the text fits, else into `large`. Running out of memory for a long
// text gives its first part rather than an exception out of a C call: posting never fails.
const char *format(const char *fmt, va_list args, char (&small)[512], std::string &large) {
    small[0] = '\0';
    if (!fmt)
        return small;
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) {
        small[0] = '\0';
        return small;
    }
    if (static_cast<size_t>(n) < sizeof small)
        return small;
    try {
        large.assign(static_cast<size_t>(n) + 1, '\0');
    } catch (const std::bad_alloc &) {
        return small;
    }
    std::vsnprintf(&large[0], large.size(), fmt, args);
    large.resize(static_cast<size_t>(n));
    return large.c_str();
}

std::atomic<maxhost::ErrorListener> errorListener{nullptr};
// A name or text as standard error shows it: a line feed, carriage return or other control
// byte but a tab written as \n, \r or \xHH (the escapes of script words), so that one line
// stays one line and none acts on the terminal.
std::string escaped(const char *s) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (; s && *s; ++s) {
        const auto c = static_cast<unsigned char>(*s);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if ((c < 0x20 && c != '\t') || c == 0x7f)
            out += {'\\', 'x', hex[c >> 4], hex[c & 0xf]};
        else
            out += static_cast<char>(c);
    }
    return out;
}

void emit(int level, t_object *x, const char *fmt, va_list args) {
    char small[512];
    std::string large;
    const char *text = format(fmt, args, small, large);
    if (level == MAXHOST_ERROR) {
        if (maxhost::ErrorListener listen = errorListener.load())
            listen(text);
    }
    if (sink) {
        sink(sinkContext, level, x, text);
        return;
    }
    // No program has asked for the lines: they go to standard error rather than nowhere.
    const char *name = x ? maxhost_boxname(x) : nullptr;
    try {
        if (name)
            std::fprintf(stderr, "%s %s: %s\n", levelName(level), escaped(name).c_str(),
                         escaped(text).c_str());
        else
            std::fprintf(stderr, "%s: %s\n", levelName(level), escaped(text).c_str());
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: (a line that memory could not hold)\n", levelName(level));
    }
}

} // namespace

namespace maxhost {
void setErrorListener(ErrorListener fn) {
    errorListener.store(fn);
}
} // namespace maxhost

extern "C" {

void maxhost_set_console_sink(maxhost_console_fn fn, void *ctx) {
    sink = fn;
    sinkContext = ctx;
}

#define MAXHOST_EMIT(level, x, fmt)                                                                \
    do {                                                                                           \
        va_list args;                                                                              \
        va_start(args, fmt);                                                                       \
        emit(level, x, fmt, args);                                                                 \
        va_end(args);                                                                              \
    } while (0)

void post(const char *fmt, ...) {
    MAXHOST_EMIT(MAXHOST_POST, nullptr, fmt);
}
void error(const char *fmt, ...) {
    MAXHOST_EMIT(MAXHOST_ERROR, nullptr, fmt);
}
void object_post(t_object *x, const char *s, ...) {
    MAXHOST_EMIT(MAXHOST_POST, x, s);
}
void object_warn(t_object *x, const char *s, ...) {
    MAXHOST_EMIT(MAXHOST_WARN, x, s);
}
void object_error(t_object *x, const char *s, ...) {
    MAXHOST_EMIT(MAXHOST_ERROR, x, s);
}
void object_bug(t_object *x, const char *s, ...) {
    MAXHOST_EMIT(MAXHOST_BUG, x, s);
}

// An error with a banner in the patcher window in Max; here the error line is the banner.
void object_error_obtrusive(t_object *x, const char *s, ...) {
    MAXHOST_EMIT(MAXHOST_ERROR, x, s);
}

// A null symbol posts an empty line rather than nothing: the call was made, and says so.
void post_sym(void *x, t_symbol *s) {
    object_post(static_cast<t_object *>(x), "%s", s && s->s_name ? s->s_name : "");
}
void error_sym(void *x, t_symbol *s) {
    object_error(static_cast<t_object *>(x), "%s", s && s->s_name ? s->s_name : "");
}

// A code the list does not hold is still posted, by its number, rather than dropped.
void error_code(void *x, t_max_err v) {
    const char *what = nullptr;
    switch (v) {
    case MAX_ERR_NONE: what = "no error"; break;
    case MAX_ERR_GENERIC: what = "generic error"; break;
    case MAX_ERR_INVALID_PTR: what = "invalid pointer"; break;
    case MAX_ERR_DUPLICATE: what = "duplicate"; break;
    case MAX_ERR_OUT_OF_MEM: what = "out of memory"; break;
    default: break;
    }
    if (what)
        object_error(static_cast<t_object *>(x), "%s (error %ld)", what, static_cast<long>(v));
    else
        object_error(static_cast<t_object *>(x), "error %ld", static_cast<long>(v));
}

void ouchstring(const char *s, ...) {
    MAXHOST_EMIT(MAXHOST_ERROR, nullptr, s);
}

// The atom as a box shows it (atom_gettext, through the interface: atoms sit above this room).
void postatom(t_atom *ap) {
    if (!ap)
        return;
    long size = 0;
    char *text = nullptr;
    if (atom_gettext(1, ap, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT) == MAX_ERR_NONE && text)
        post("%s", text);
    sysmem_freeptr(text);
}

void poststring(const char *s) {
    if (s)
        post("%s", s);
}

} // extern "C"
