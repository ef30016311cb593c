#include "text/atom_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "text/script_words.h"

namespace maxhost_tool {

std::string format_float(double v) {
    if (std::isnan(v))
        return "nan"; // the sign of a NaN carries nothing a script could use
    if (std::isinf(v))
        return v < 0 ? "-inf" : "inf";
    // The shortest text that reads back as v, fixed or with an exponent, whichever is
    // shorter (fixed on a tie): 250 is "250", 1e20 is "1e+20".
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, v);
    std::string text(buf, result.ptr);
    if (text.find_first_of(".e") == std::string::npos)
        text += '.';
    return text;
}

namespace {

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Whether the text must be quoted to read back as this one symbol.
bool needs_quotes(const char *s) {
    if (*s == '\0')
        return true;
    for (const char *p = s; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || is_control(c) || c == '"' || c == '\\' || (c == '$' && p[1] == '{'))
            return true;
    }
    return number_kind(s) != NumberKind::None;
}

} // namespace

std::string format_symbol(const char *s) {
    if (!s)
        s = "";
    if (!needs_quotes(s))
        return s;
    static const char hex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char *p = s; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default:
            if (is_control(c)) {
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

std::string console_text(const char *s) {
    std::string text;
    for (const char *p = s ? s : ""; *p; ++p) {
        if (*p == '\n')
            text += "\\n";
        else if (*p == '\r')
            text += "\\r";
        else
            text += *p;
    }
    return text;
}

std::string format_atom(const t_atom &a, const ObjectNamer &namer) {
    switch (a.a_type) {
    case A_LONG:
        return std::to_string(a.a_w.w_long);
    case A_FLOAT:
        return format_float(a.a_w.w_float);
    case A_SYM:
        return format_symbol(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    case A_OBJ:
        return "<object " + (a.a_w.w_obj ? namer(a.a_w.w_obj) : std::string("NULL")) + ">";
    case A_SEMI:
        return ";";
    case A_COMMA:
        return ",";
    case A_DOLLAR:
        return "$" + std::to_string(a.a_w.w_long);
    case A_DOLLSYM:
        return "$" + std::string(a.a_w.w_sym ? a.a_w.w_sym->s_name : "");
    default:
        // Not an atom a message carries; written visibly rather than dropped.
        return "<atom of type " + std::to_string(a.a_type) + ">";
    }
}

std::string format_atoms(long ac, const t_atom *av, const ObjectNamer &namer) {
    std::string text;
    for (long i = 0; i < ac; ++i) {
        if (i)
            text += ' ';
        text += format_atom(av[i], namer);
    }
    return text;
}

} // namespace maxhost_tool
