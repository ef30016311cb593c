// Text to atoms, as box text and attribute defaults are read.
#include "atoms/atom_parse.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace maxhost {

namespace {

bool parseLong(const std::string &word, t_atom_long &out) {
    const char *p = word.c_str();
    if (*p == '+' || *p == '-')
        ++p;
    if (!*p)
        return false;
    for (const char *q = p; *q; ++q)
        if (*q < '0' || *q > '9')
            return false;
    errno = 0;
    char *end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 10);
    if (errno == ERANGE || *end)
        return false;
    out = static_cast<t_atom_long>(v);
    return true;
}

bool parseFloat(const std::string &word, double &out) {
    bool digit = false;
    for (char c : word) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!std::strchr("+-.eE", c))
            return false;
    }
    if (!digit)
        return false;
    char *end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0';
}

} // namespace

std::vector<t_atom> parseAtoms(const char *text) {
    std::vector<t_atom> atoms;
    if (!text)
        return atoms;
    const char *p = text;
    while (*p) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
        if (!*p)
            break;
        t_atom a;
        // A word in double quotes is one symbol, its spaces kept, as Max reads text: "three
        // four" is one atom and "12" the symbol 12. A backslash keeps the next character as it
        // is; a quote left open runs to the end of the text.
        if (*p == '"') {
            std::string quoted;
            for (++p; *p && *p != '"'; ++p) {
                if (*p == '\\' && p[1])
                    ++p;
                quoted += *p;
            }
            if (*p == '"')
                ++p;
            atom_setsym(&a, gensym(quoted.c_str()));
            atoms.push_back(a);
            continue;
        }
        const char *start = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            ++p;
        std::string word(start, static_cast<size_t>(p - start));
        t_atom_long l;
        double f;
        if (parseLong(word, l))
            atom_setlong(&a, l);
        else if (parseFloat(word, f))
            atom_setfloat(&a, f);
        else
            atom_setsym(&a, gensym(word.c_str()));
        atoms.push_back(a);
    }
    return atoms;
}

void convertAtomToType(t_atom &a, t_symbol *type) {
    if (!type)
        return;
    const auto is = [type](const char *name) { return std::strcmp(type->s_name, name) == 0; };
    if (is("long") || is("char") || is("int32")) {
        if (a.a_type != A_LONG)
            atom_setlong(&a, atom_getlong(&a));
    } else if (is("float") || is("float64") || is("float32")) {
        if (a.a_type != A_FLOAT)
            atom_setfloat(&a, atom_getfloat(&a));
    } else if (is("symbol")) {
        if (a.a_type == A_LONG) {
            atom_setsym(&a, gensym(std::to_string(a.a_w.w_long).c_str()));
        } else if (a.a_type == A_FLOAT) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", a.a_w.w_float);
            atom_setsym(&a, gensym(buf));
        }
    }
    // "atom", "object" and other types keep the atom as it is.
}

void convertAtomsToType(std::vector<t_atom> &atoms, t_symbol *type) {
    for (t_atom &a : atoms)
        convertAtomToType(a, type);
}

} // namespace maxhost
