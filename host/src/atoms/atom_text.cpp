// Atoms as text (atom_gettext): what a box or the console shows of them.
#include "ext.h"
#include "ext_obex.h"
#include "ext_obex_util.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// Six places after the point by default (ten with HI_RES, three with LO_RES, or the precision
// asked); the zeros after the last digit are dropped unless FORCE_ZEROS, keeping the point, as
// a box shows "2." and "0.5".
void appendFloat(std::string &out, double f, long flags, long precision) {
    int places = 6;
    if (precision >= 0)
        places = precision > 17 ? 17 : static_cast<int>(precision);
    else if (flags & OBEX_UTIL_ATOM_GETTEXT_NUM_HI_RES)
        places = 10;
    else if (flags & OBEX_UTIL_ATOM_GETTEXT_NUM_LO_RES)
        places = 3;
    char buf[64];
    if (!std::isfinite(f)) {
        std::snprintf(buf, sizeof buf, "%s", std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf"));
        out += buf;
        return;
    }
    std::snprintf(buf, sizeof buf, "%.*f", places, f);
    std::string text = buf;
    if (!(flags & OBEX_UTIL_ATOM_GETTEXT_FORCE_ZEROS) && text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
    } else if (text.find('.') == std::string::npos) {
        text += '.';
    }
    out += text;
}

// A symbol that would not read back as one word is quoted (its quotes and backslashes escaped),
// unless SYM_NO_QUOTE; SYM_FORCE_QUOTE quotes every symbol.
void appendSymbol(std::string &out, const char *s, long flags) {
    const bool needs = *s == '\0' || std::strpbrk(s, " \t\n,;\"\\") != nullptr;
    const bool quote = (flags & OBEX_UTIL_ATOM_GETTEXT_SYM_FORCE_QUOTE) ||
                       (needs && !(flags & OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE));
    if (!quote) {
        out += s;
        return;
    }
    out += '"';
    for (const char *p = s; *p; ++p) {
        if ((*p == '"' || *p == '\\') && !(flags & OBEX_UTIL_ATOM_GETTEXT_NOESCAPE))
            out += '\\';
        out += *p;
    }
    out += '"';
}

void appendAtom(std::string &out, const t_atom &a, long flags, long precision) {
    switch (a.a_type) {
    case A_LONG: out += std::to_string(static_cast<long long>(a.a_w.w_long)); break;
    case A_FLOAT: appendFloat(out, a.a_w.w_float, flags, precision); break;
    case A_SYM: appendSymbol(out, a.a_w.w_sym ? a.a_w.w_sym->s_name : "", flags); break;
    case A_SEMI: out += ';'; break;
    case A_COMMA: out += ','; break;
    case A_DOLLAR: out += '$' + std::to_string(static_cast<long long>(a.a_w.w_long)); break;
    case A_OBJ: {
        t_symbol *cls = a.a_w.w_obj ? object_classname(a.a_w.w_obj) : nullptr;
        out += std::string("<") + (cls ? cls->s_name : "object") + ">";
        break;
    }
    default: break;
    }
}

t_max_err getText(long ac, t_atom *av, long *textsize, char **text, long flags, long precision) {
    if (!textsize || !text || (ac > 0 && !av))
        return MAX_ERR_INVALID_PTR;
    std::string out;
    try {
        const char *between = (flags & OBEX_UTIL_ATOM_GETTEXT_COMMA_DELIM) ? ", " : " ";
        for (long i = 0; i < ac; ++i) {
            if (i > 0)
                out += between;
            appendAtom(out, av[i], flags, precision);
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    const long needed = static_cast<long>(out.size()) + 1;
    // The caller's buffer is used when it is large enough; else a new one is made, which the
    // caller frees with sysmem_freeptr (its own buffer stays its own).
    if (!*text || *textsize < needed) {
        char *fresh = sysmem_newptr(static_cast<t_ptr_size>(needed));
        if (!fresh)
            return MAX_ERR_OUT_OF_MEM;
        *text = fresh;
    }
    std::memcpy(*text, out.c_str(), static_cast<size_t>(needed));
    *textsize = needed;
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

t_max_err atom_gettext(long ac, t_atom *av, long *textsize, char **text, long flags) {
    return getText(ac, av, textsize, text, flags, -1);
}

t_max_err atom_gettext_precision(long ac, t_atom *av, long *textsize, char **text, long flags,
                                 long precision) {
    return getText(ac, av, textsize, text, flags, precision);
}

} // extern "C"
