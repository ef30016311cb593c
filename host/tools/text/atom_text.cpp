#include "text/atom_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "text/script_words.h"

namespace maxhost_tool {

namespace {

// A value between 10^-3 and 10^5 in size that is a decimal of at most six places (0.125,
// -2.5, 1234.75) written without the general shortest-text search, which costs several
// hundred instructions: the fewest places whose decimal reads back as v are the shortest
// text, and in that range the fixed form is never longer than the one with an exponent.
// A decimal M / 10^k reads back as v exactly when the correctly rounded division gives v,
// and in that range M is the integer nearest to v * 10^k (the product's error is far below
// one half). Answers nullptr for any other value.
char *writeShortFraction(char *p, double v) {
    static const double kScales[] = {1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    static const std::uint64_t kPowers[] = {10, 100, 1000, 10000, 100000, 1000000};
    const double size = std::fabs(v);
    if (!(size >= 1e-3 && size < 1e5))
        return nullptr;
    for (int k = 0; k < 6; ++k) {
        // The nearest integer, without a library call (the product is below 10^11); off by
        // one only half way between two, where no decimal of these places reads back as v.
        const double scaled =
            static_cast<double>(static_cast<std::uint64_t>(size * kScales[k] + 0.5));
        if (scaled / kScales[k] != size)
            continue;
        const std::uint64_t digits = static_cast<std::uint64_t>(scaled);
        if (v < 0)
            *p++ = '-';
        p = std::to_chars(p, p + 8, digits / kPowers[k]).ptr;
        *p++ = '.';
        // The places, leading zeros included: k + 1 of them.
        std::uint64_t places = digits % kPowers[k];
        for (int i = k; i >= 0; --i) {
            p[i] = static_cast<char>('0' + places % 10);
            places /= 10;
        }
        return p + k + 1;
    }
    return nullptr;
}

} // namespace

char *writeFloat(char *p, double v) {
    // The shortest text that reads back as v, fixed or with an exponent, whichever is
    // shorter (fixed on a tie): 250 is "250", 1e20 is "1e+20".
    // A whole number below 10^5 in size has at most five digits, never more than its form with
    // an exponent ("1e+04"): its digits are the shortest text, and cheaper to write. The range
    // is tested first, so that only a value a long holds is converted (NaN fails the test).
    if (v > -1e5 && v < 1e5) {
        const long whole = static_cast<long>(v);
        if (static_cast<double>(whole) == v) {
            if (whole == 0 && std::signbit(v))
                *p++ = '-'; // minus zero keeps its sign
            p = std::to_chars(p, p + 8, whole).ptr;
            *p++ = '.';
            return p;
        }
        if (char *end = writeShortFraction(p, v))
            return end;
    }
    if (std::isnan(v)) {
        std::memcpy(p, "nan", 3); // the sign of a NaN carries nothing a script could use
        return p + 3;
    }
    if (std::isinf(v)) {
        if (v < 0)
            *p++ = '-';
        std::memcpy(p, "inf", 3);
        return p + 3;
    }
    char *const start = p;
    p = std::to_chars(p, p + kFloatTextMax - 1, v).ptr;
    for (const char *q = start; q != p; ++q)
        if (*q == '.' || *q == 'e')
            return p;
    *p++ = '.';
    return p;
}

void appendFloat(std::string &out, double v) {
    char buf[kFloatTextMax];
    out.append(buf, static_cast<std::size_t>(writeFloat(buf, v) - buf));
}

std::string formatFloat(double v) {
    std::string text;
    appendFloat(text, v);
    return text;
}

namespace {

void appendLong(std::string &out, t_atom_long n) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

} // namespace

namespace {

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// The characters that may make a symbol need quotes ('$' only before '{'), marked in one
// table so that an ordinary character costs one load.
struct QuoteMarks {
    bool marked[256];
    constexpr QuoteMarks() : marked() {
        for (int c = 0; c < 256; ++c)
            marked[c] = c == ' ' || c < 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '$';
    }
};
constexpr QuoteMarks kQuoteMarks;

// Whether the text must be quoted to read back as this one symbol.
bool needsQuotes(const char *s) {
    if (*s == '\0')
        return true;
    const char *p = s;
    for (; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (kQuoteMarks.marked[c] && (c != '$' || p[1] == '{'))
            return true;
    }
    // Only a text that starts like a number can read as one.
    const char c = *s;
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'))
        return false;
    return numberKind(std::string_view(s, static_cast<std::size_t>(p - s))) != NumberKind::None;
}

} // namespace

char *writePlainSymbol(char *p, char *end, const char *s) {
    if (*s == '\0')
        return nullptr; // written as ""
    char *const start = p;
    for (; *s; ++s) {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (p == end || (kQuoteMarks.marked[c] && (c != '$' || s[1] == '{')))
            return nullptr;
        *p++ = static_cast<char>(c);
    }
    const char c = *start;
    if (((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') &&
        numberKind(std::string_view(start, static_cast<std::size_t>(p - start))) !=
            NumberKind::None)
        return nullptr;
    return p;
}

char *writePlainAtom(char *p, char *end, const t_atom &a) {
    switch (a.a_type) {
    case A_LONG:
        if (end - p < kLongTextMax)
            return nullptr;
        return std::to_chars(p, end, a.a_w.w_long).ptr;
    case A_FLOAT:
        if (end - p < kFloatTextMax)
            return nullptr;
        return writeFloat(p, a.a_w.w_float);
    case A_SYM: return writePlainSymbol(p, end, a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    default: return nullptr;
    }
}

std::string formatSymbol(const char *s) {
    if (!s)
        s = "";
    if (!needsQuotes(s))
        return s;
    static const char hex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char *p = s; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default:
            if (isControl(c)) {
                text += "\\x";
                text += hex[c >> 4];
                text += hex[c & 0xf];
            } else {
                // "\$" keeps a "${" in the symbol from being read as a variable.
                if (c == '$' && p[1] == '{')
                    text += '\\';
                text += static_cast<char>(c);
            }
        }
    }
    text += '"';
    return text;
}

std::string consoleText(const char *s) {
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (const char *p = s ? s : ""; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            // A bell, an escape sequence, a backspace would act on the terminal that shows
            // the line: written as the script words write them instead.
            text += "\\x";
            text += hex[c >> 4];
            text += hex[c & 0xf];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

std::string formatName(const std::string &name) {
    if (name.find('\0') == std::string::npos)
        return formatSymbol(name.c_str());
    // Each piece between NULs as formatSymbol quotes it, without its own quotes.
    std::string text = "\"";
    std::size_t start = 0;
    for (;;) {
        const std::size_t nul = name.find('\0', start);
        const std::string piece = name.substr(start, nul == std::string::npos ? nul : nul - start);
        std::string quoted = formatSymbol(("\t" + piece).c_str()); // always quoted
        text += quoted.substr(3, quoted.size() - 4);               // less '"', "\t" and '"'
        if (nul == std::string::npos)
            break;
        text += "\\x00";
        start = nul + 1;
    }
    return text + '"';
}

std::string formatAtom(const t_atom &a, const ObjectNamer &namer) {
    switch (a.a_type) {
    case A_LONG: return std::to_string(a.a_w.w_long);
    case A_FLOAT: return formatFloat(a.a_w.w_float);
    case A_SYM: return formatSymbol(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    case A_OBJ: return "<object " + (a.a_w.w_obj ? namer(a.a_w.w_obj) : std::string("NULL")) + ">";
    case A_SEMI: return ";";
    case A_COMMA: return ",";
    case A_DOLLAR: return "$" + std::to_string(a.a_w.w_long);
    case A_DOLLSYM: return "$" + std::string(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    default:
        // Not an atom a message carries; written visibly rather than dropped.
        return "<atom of type " + std::to_string(a.a_type) + ">";
    }
}

std::string formatAtoms(long ac, const t_atom *av, const ObjectNamer &namer) {
    std::string text;
    appendAtoms(text, ac, av, namer);
    return text;
}

void appendSymbol(std::string &out, const char *s) {
    if (!s)
        s = "";
    if (needsQuotes(s))
        out += formatSymbol(s);
    else
        out.append(s);
}

void appendAtom(std::string &out, const t_atom &a, const ObjectNamer &namer) {
    switch (a.a_type) {
    case A_LONG: appendLong(out, a.a_w.w_long); return;
    case A_FLOAT: appendFloat(out, a.a_w.w_float); return;
    case A_SYM: appendSymbol(out, a.a_w.w_sym ? a.a_w.w_sym->s_name : ""); return;
    default: out += formatAtom(a, namer);
    }
}

void appendAtoms(std::string &out, long ac, const t_atom *av, const ObjectNamer &namer) {
    for (long i = 0; i < ac; ++i) {
        if (i)
            out += ' ';
        appendAtom(out, av[i], namer);
    }
}

} // namespace maxhost_tool
