// String objects (ext_obstring.h): one terminated C string in a sysmem block of s_size bytes,
// grown by doubling as text is appended.
#include "ext.h"
#include "ext_obstring.h"
#include "objects/nobox_class.h"

#include <cstring>

namespace {

t_class *cached_class = nullptr;

void *stringNewMethod() {
    return string_new(nullptr);
}

void stringFreeMethod(t_string *x) {
    sysmem_freeptr(x->s_text);
    x->s_text = nullptr;
    x->s_size = 0;
}

t_class *stringClass() {
    return maxhost::noboxClass(cached_class, "string", maxhost::asMethod(stringNewMethod),
                               maxhost::asMethod(stringFreeMethod), sizeof(t_string));
}

// Room for SIZE bytes at least; false (the string unchanged) when memory runs out, which the
// console hears about since the platform's calls answer nothing.
bool ensureRoom(t_string *x, long size) {
    if (size <= x->s_size)
        return true;
    char *block = static_cast<char *>(sysmem_resizeptr(x->s_text, static_cast<t_ptr_size>(size)));
    if (!block) {
        error("string: out of memory growing to %ld bytes", size);
        return false;
    }
    x->s_text = block;
    x->s_size = size;
    return true;
}

long lengthOf(const t_string *x) {
    return static_cast<long>(std::strlen(x->s_text));
}

} // namespace

extern "C" {

t_string *string_new(const char *psz) {
    t_class *c = stringClass();
    if (!c)
        return nullptr;
    auto *x = static_cast<t_string *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->s_text = nullptr;
    x->s_size = 0;
    const long length = psz ? static_cast<long>(std::strlen(psz)) : 0;
    if (!ensureRoom(x, length + 1)) {
        object_free(x);
        return nullptr;
    }
    if (length)
        std::memcpy(x->s_text, psz, static_cast<size_t>(length));
    x->s_text[length] = '\0';
    return x;
}

const char *string_getptr(t_string *x) {
    return x ? x->s_text : nullptr;
}

void string_reserve(t_string *x, long numbytes) {
    if (x)
        ensureRoom(x, numbytes);
}

void string_append(t_string *x, const char *s) {
    if (!x || !s)
        return;
    const long length = lengthOf(x);
    const long added = static_cast<long>(std::strlen(s));
    const long needed = length + added + 1;
    // Doubling keeps a run of appends linear; s may point into our own text, so it is measured
    // before the block moves and copied with memmove from where it is now.
    const char *old = x->s_text;
    const bool inside = s >= old && s < old + x->s_size;
    const long offset = inside ? static_cast<long>(s - old) : 0;
    long grown = x->s_size * 2;
    if (grown < needed)
        grown = needed;
    if (needed > x->s_size && !ensureRoom(x, grown))
        return;
    const char *from = inside ? x->s_text + offset : s;
    std::memmove(x->s_text + length, from, static_cast<size_t>(added));
    x->s_text[length + added] = '\0';
}

void string_chop(t_string *x, long numchars) {
    if (!x || numchars <= 0)
        return;
    const long length = lengthOf(x);
    x->s_text[numchars >= length ? 0 : length - numchars] = '\0';
}

} // extern "C"
