// The value text of one state entry in the JSON file.
#include "vortamax/JsonExport.h"
#include "vortamax/JsonString.h"

#include <cmath>
#include <cstdio>

namespace vortamax {

namespace {

enum class AtomText { Symbol, Number };

// The text of one atom; tells whether it reads as a symbol (quoted) or as a number.
// Another atom type (an object, say) has no JSON form and a non-finite float is not allowed in
// JSON: both are written as null, which keeps the file valid JSON, and count as numbers for
// the spacing of a list.
AtomText AppendAtom(std::string &out, const t_atom &a) {
    char number[64];
    switch (a.a_type) {
    case A_SYM: {
        const t_symbol *s = atom_getsym(&a);
        AppendJsonString(out, s ? s->s_name : "");
        return AtomText::Symbol;
    }
    case A_FLOAT: {
        const float value = static_cast<float>(atom_getfloat(&a));
        if (!std::isfinite(value)) {
            out += "null";
            return AtomText::Number;
        }
        std::snprintf(number, sizeof number, "%f", static_cast<double>(value));
        out += number;
        return AtomText::Number;
    }
    case A_LONG:
        std::snprintf(number, sizeof number, "%ld", static_cast<long>(atom_getlong(&a)));
        out += number;
        return AtomText::Number;
    default: out += "null"; return AtomText::Number;
    }
}

} // namespace

void atomarray2json(unsigned long n, t_atom *atoms, std::string &out) {
    out.clear();
    if (n == 0 || !atoms)
        return;
    if (n == 1) {
        AppendAtom(out, atoms[0]);
        return;
    }
    out += "[ ";
    for (unsigned long i = 0; i + 1 < n; ++i) {
        AppendAtom(out, atoms[i]);
        out += ", ";
    }
    // The last number is followed by a space, the last symbol directly by the bracket.
    if (AppendAtom(out, atoms[n - 1]) == AtomText::Number)
        out += ' ';
    out += ']';
}

} // namespace vortamax
