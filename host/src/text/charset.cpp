// Character sets: charset_convert and the charset_converter object on the C library's iconv,
// and UTF-8 <-> UTF-16 and character counting of UTF-8 by hand (no table needed for those).
#include "objects/nobox_class.h"

#include "ext_charset.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

// The platform's encoding names (its common symbols) in iconv's words. Its utf_16 is
// big-endian without a byte-order mark, which iconv calls UTF-16BE. Any other name goes to
// iconv as it is, so "UTF-32LE" or "KOI8-R" work too.
std::string iconvName(t_symbol *encoding) {
    static const struct {
        const char *ours;
        const char *iconv;
    } names[] = {
        {"utf_8", "UTF-8"},           {"utf-8", "UTF-8"},       {"utf_16", "UTF-16BE"},
        {"utf-16", "UTF-16BE"},       {"utf_16be", "UTF-16BE"}, {"utf-16be", "UTF-16BE"},
        {"utf_16le", "UTF-16LE"},     {"utf-16le", "UTF-16LE"}, {"iso_8859_1", "ISO-8859-1"},
        {"iso-8859-1", "ISO-8859-1"}, {"us_ascii", "ASCII"},    {"us-ascii", "ASCII"},
        {"ms_ansi", "CP1252"},        {"ms-ansi", "CP1252"},    {"macroman", "MACINTOSH"},
    };
    for (const auto &n : names)
        if (std::strcmp(encoding->s_name, n.ours) == 0)
            return n.iconv;
    return encoding->s_name;
}

// Converts through an open iconv descriptor into a new block of the caller's. The block ends
// in four zero bytes not counted in *outbytes, so text of any width may be read as a string.
t_max_err convertWith(iconv_t cd, const char *in, long inbytes, char **out, long *outbytes,
                      const char *what) {
    *out = nullptr;
    *outbytes = 0;
    std::vector<char> result;
    size_t room = static_cast<size_t>(inbytes) * 4 + 16;
    result.resize(room);
    char *src = const_cast<char *>(in);
    size_t left = static_cast<size_t>(inbytes);
    char *dst = result.data();
    size_t space = room;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // a fresh shift state for each text
    while (left > 0) {
        if (iconv(cd, &src, &left, &dst, &space) != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG) {
            size_t used = static_cast<size_t>(dst - result.data());
            result.resize(result.size() * 2);
            dst = result.data() + used;
            space = result.size() - used;
            continue;
        }
        // Refused rather than skipped: a converter that dropped bytes would lose text silently.
        object_error(nullptr, "%s: the text cannot be converted at byte %ld (%s)", what,
                     static_cast<long>(src - in),
                     errno == EILSEQ ? "a character the target cannot hold or a wrong byte"
                                     : "the text ends inside a character");
        return MAX_ERR_GENERIC;
    }
    size_t used = static_cast<size_t>(dst - result.data());
    char *block = sysmem_newptr(static_cast<t_ptr_size>(used + 4));
    if (!block)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(block, result.data(), used);
    std::memset(block + used, 0, 4);
    *out = block;
    *outbytes = static_cast<long>(used);
    return MAX_ERR_NONE;
}

iconv_t openConverter(t_symbol *from, t_symbol *to, const char *what) {
    if (!from || !to) {
        object_error(nullptr, "%s: no encoding given", what);
        return reinterpret_cast<iconv_t>(-1);
    }
    iconv_t cd = iconv_open(iconvName(to).c_str(), iconvName(from).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        object_error(nullptr, "%s: no conversion from %s to %s", what, from->s_name, to->s_name);
    return cd;
}

// The converter object: its iconv descriptor kept open between texts.
t_class *converter_class = nullptr;

void *converterNew(t_symbol *from, t_symbol *to) {
    t_class *c = converter_class;
    iconv_t cd = openConverter(from, to, "charset_converter");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto *x = static_cast<t_charset_converter *>(object_alloc(c));
    if (!x) {
        iconv_close(cd);
        return nullptr;
    }
    x->conv = cd;
    x->src_encoding = from;
    x->dst_encoding = to;
    return x;
}

void converterFree(t_charset_converter *x) {
    if (x->conv)
        iconv_close(static_cast<iconv_t>(x->conv));
    x->conv = nullptr;
}

t_max_err converterConvert(t_charset_converter *x, const char *in, long inbytes, char **out,
                           long *outbytes) {
    if (!out || !outbytes || inbytes < 0 || (inbytes > 0 && !in))
        return MAX_ERR_GENERIC;
    return convertWith(static_cast<iconv_t>(x->conv), in, inbytes, out, outbytes,
                       "charset_converter");
}

t_class *converterClass() {
    if (converter_class)
        return converter_class;
    t_class *c =
        class_new("charset_converter", maxhost::asMethod(converterNew),
                  maxhost::asMethod(converterFree), sizeof(t_charset_converter), nullptr, 0, 0);
    if (!c)
        return nullptr;
    class_addmethod(c, maxhost::asMethod(converterConvert), "convert", A_CANT, 0);
    class_register(CLASS_NOBOX, c);
    converter_class = c;
    return c;
}

const bool converter_installed =
    (maxhost::addNoboxMaker("charset_converter", converterClass), true);

// The length of the UTF-8 sequence a lead byte starts; 1 for a stray continuation byte, so a
// broken text is still walked to its end one byte at a time.
long sequenceLength(unsigned char lead) {
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// Steps over one character, never past the terminating zero.
const char *nextCharacter(const char *p) {
    long n = sequenceLength(static_cast<unsigned char>(*p));
    ++p;
    for (long i = 1; i < n && (static_cast<unsigned char>(*p) & 0xC0) == 0x80; ++i)
        ++p;
    return p;
}

} // namespace

extern "C" {

t_max_err charset_convert(t_symbol *src_encoding, const char *in, long inbytes,
                          t_symbol *dest_encoding, char **out, long *outbytes) {
    if (!out || !outbytes || inbytes < 0 || (inbytes > 0 && !in))
        return MAX_ERR_GENERIC;
    *out = nullptr;
    *outbytes = 0;
    iconv_t cd = openConverter(src_encoding, dest_encoding, "charset_convert");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return MAX_ERR_GENERIC;
    t_max_err err = convertWith(cd, in, inbytes, out, outbytes, "charset_convert");
    iconv_close(cd);
    return err;
}

// UTF-16 in the machine's byte order, surrogate pairs for characters past U+FFFF; a broken
// sequence becomes U+FFFD rather than being dropped. Zero-terminated; *outlen leaves it out.
unsigned short *charset_utf8tounicode(char *s, long *outlen) {
    if (outlen)
        *outlen = 0;
    if (!s)
        return nullptr;
    std::vector<unsigned short> units;
    const auto *p = reinterpret_cast<const unsigned char *>(s);
    while (*p) {
        long n = sequenceLength(*p);
        unsigned long code = n == 1   ? *p
                             : n == 2 ? (*p & 0x1Fu)
                             : n == 3 ? (*p & 0x0Fu)
                                      : (*p & 0x07u);
        bool broken = (*p >= 0x80 && *p < 0xC0) || *p >= 0xF8;
        long i = 1;
        for (; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            code = (code << 6) | (p[i] & 0x3Fu);
        }
        p += i;
        if (broken || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<unsigned short>(0xD800 + (code >> 10)));
            units.push_back(static_cast<unsigned short>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<unsigned short>(code));
        }
    }
    auto *result = reinterpret_cast<unsigned short *>(
        sysmem_newptr(static_cast<t_ptr_size>((units.size() + 1) * sizeof(unsigned short))));
    if (!result)
        return nullptr;
    if (!units.empty())
        std::memcpy(result, units.data(), units.size() * sizeof(unsigned short));
    result[units.size()] = 0;
    if (outlen)
        *outlen = static_cast<long>(units.size());
    return result;
}

// len 0 reads s up to its zero; a lone surrogate becomes U+FFFD.
char *charset_unicodetoutf8(unsigned short *s, long len, long *outlen) {
    if (outlen)
        *outlen = 0;
    if (!s || len < 0)
        return nullptr;
    if (len == 0)
        while (s[len])
            ++len;
    std::string text;
    for (long i = 0; i < len; ++i) {
        unsigned long code = s[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < len && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    char *result = sysmem_newptr(static_cast<t_ptr_size>(text.size() + 1));
    if (!result)
        return nullptr;
    std::memcpy(result, text.c_str(), text.size() + 1);
    if (outlen)
        *outlen = static_cast<long>(text.size());
    return result;
}

long charset_utf8_count(char *utf8, long *bytecount) {
    if (bytecount)
        *bytecount = 0;
    if (!utf8)
        return 0;
    long count = 0;
    const char *p = utf8;
    while (*p) {
        p = nextCharacter(p);
        ++count;
    }
    if (bytecount)
        *bytecount = static_cast<long>(p - utf8);
    return count;
}

// The character at charoffset; an offset past the end answers the terminating zero, and a
// negative one the start (clamped both ways, so the pointer is always inside the text).
char *charset_utf8_offset(char *utf8, long charoffset, long *byteoffset) {
    if (byteoffset)
        *byteoffset = 0;
    if (!utf8)
        return nullptr;
    const char *p = utf8;
    for (long i = 0; i < charoffset && *p; ++i)
        p = nextCharacter(p);
    if (byteoffset)
        *byteoffset = static_cast<long>(p - utf8);
    return const_cast<char *>(p);
}

} // extern "C"
