// Bounded string copies that always end in a zero byte, and the translation calls (the host has
// no translations: a text is its own translation).
#include "maxhost/host.h"

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>

extern "C" {

char *strncpy_zero(char *dst, const char *src, long size) {
    if (!dst || size <= 0)
        return dst;
    if (!src)
        src = "";
    const size_t n = strnlen(src, static_cast<size_t>(size - 1));
    std::memcpy(dst, src, n);
    dst[n] = '\0';
    return dst;
}

// size is the whole buffer; dst must already hold a terminated string within it.
char *strncat_zero(char *dst, const char *src, long size) {
    if (!dst || size <= 0)
        return dst;
    const size_t have = strnlen(dst, static_cast<size_t>(size));
    if (have >= static_cast<size_t>(size)) {
        dst[size - 1] = '\0';
        return dst;
    }
    strncpy_zero(dst + have, src, size - static_cast<long>(have));
    return dst;
}

// As snprintf, with a zero byte written even when the text is cut or count is 0 is asked.
int snprintf_zero(char *buffer, size_t count, const char *format, ...) {
    if (!buffer || count == 0)
        return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, count, format, args);
    va_end(args);
    if (n < 0)
        buffer[0] = '\0';
    buffer[count - 1] = '\0';
    return n;
}

// The system console of this host is its standard error; each call is a line, as with post.
void cpost(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void ctopcpy(unsigned char *p1, char *p2) {
    if (!p1 || !p2)
        return;
    const size_t n = std::min<size_t>(std::strlen(p2), 255);
    std::memmove(p1 + 1, p2, n);
    p1[0] = static_cast<unsigned char>(n);
}

void ptoccpy(char *p1, unsigned char *p2) {
    if (!p1 || !p2)
        return;
    const size_t n = p2[0];
    std::memmove(p1, p2 + 1, n);
    p1[n] = '\0';
}

void pstrcpy(unsigned char *p2, unsigned char *p1) {
    if (p1 && p2)
        std::memmove(p2, p1, static_cast<size_t>(p1[0]) + 1);
}

// The platform's debugger output: standard error here, as cpost's.
void debug_printf(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::vfprintf(stderr, fmt, args);
    va_end(args);
}

char *str_tr(const char *s) {
    return const_cast<char *>(s);
}
t_symbol *gensym_tr(const char *s) {
    return gensym(s);
}
t_symbol *symbol_tr(t_symbol *s) {
    return s;
}
// Formats as sprintf does, the format untranslated: the interface gives no size for d, so the
// caller's buffer must hold the text, as with sprintf itself.
int sprintf_tr(char *d, const char *fmt, ...) {
    if (!d || !fmt)
        return -1;
    va_list args;
    va_start(args, fmt);
    const int n = std::vsprintf(d, fmt, args);
    va_end(args);
    return n;
}

} // extern "C"
