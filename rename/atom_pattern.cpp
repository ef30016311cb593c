// Type patterns for message arguments.
#include "atom_pattern.h"

#include <cstring>

namespace {

bool atom_matches(char letter, const t_atom *a) {
    const long type = atom_gettype(a);
    switch (letter) {
    case 'l':
    case 'i': return type == A_LONG;
    case 'f': return type == A_FLOAT;
    case 's': return type == A_SYM;
    case 'n': return type == A_LONG || type == A_FLOAT;
    default: return false;
    }
}

} // namespace

bool atoms_match_pattern(const char *pattern, unsigned long argc, const t_atom *argv) {
    // Equal lengths keep pattern[i] within the string below. An empty pattern matches zero atoms,
    // but a null pattern matches nothing.
    if (pattern == nullptr || std::strlen(pattern) != argc)
        return false;
    if (argc > 0 && argv == nullptr)
        return false;
    // Order counts: "sn" accepts a symbol followed by 2 or 2.5, but not 2 followed by a symbol.
    for (unsigned long i = 0; i < argc; ++i)
        if (!atom_matches(pattern[i], &argv[i]))
            return false;
    return true;
}
