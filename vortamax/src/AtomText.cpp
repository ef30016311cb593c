// Rendering atoms as text for console lines.
#include "vortamax/AtomText.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace vortamax {

namespace {

// Rounds to single precision before printing, so 16777217 comes out as "16777216." with its point
// kept, since only zeros are stripped.
std::string floatText(double value) {
    const double single = static_cast<float>(value);
    // "%f" of a large value can be long (FLT_MAX has 39 digits); size the buffer from the result.
    char small[64];
    const int n = std::snprintf(small, sizeof small, "%f", single);
    if (n < 0)
        return std::string();
    // n leaves out the terminating zero, so 63 characters are the most that fit.
    if (static_cast<size_t>(n) < sizeof small)
        return removeTrailingZeros(small);
    // One extra byte for the zero snprintf writes; the resize below drops it.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), "%f", single);
    big.resize(static_cast<size_t>(n));
    return removeTrailingZeros(big.c_str());
}

} // namespace

// Replaces text, so empty or null input leaves it empty. A space follows each rendered atom, the
// last included: long 3, float 1.5 and symbol foo give "3 1.5 foo ".
void atomarray2string(unsigned long argc, t_atom *argv, std::string &text) {
    text.clear();
    if (argc == 0 || argv == nullptr)
        return;
    for (unsigned long i = 0; i < argc; ++i) {
        const t_atom *a = &argv[i];
        switch (atom_gettype(a)) {
        case A_SYM: {
            const t_symbol *s = atom_getsym(a);
            if (s != nullptr && s->s_name != nullptr)
                text += s->s_name;
            // Added even when the symbol has no name to print.
            text += ' ';
            break;
        }
        case A_FLOAT:
            text += floatText(atom_getfloat(a));
            text += ' ';
            break;
        case A_LONG: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%ld ", static_cast<long>(atom_getlong(a)));
            text += buf;
            break;
        }
        default: break; // objects and other types have no text
        }
    }
}

// Expects a fractional part: "1.500000" gives "1.5", but "100" would shrink to "1".
std::string removeTrailingZeros(const char *text) {
    if (text == nullptr)
        return std::string();
    size_t end = std::strlen(text);
    while (end > 0 && text[end - 1] == '0')
        --end;
    return std::string(text, end);
}

std::string long2string(long value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace vortamax
