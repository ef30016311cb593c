// What atom_parse.cpp tells the other rooms: text parsed into atoms, and atoms converted to
// an attribute's type.
#pragma once

#include "ext.h"

#include <vector>

namespace maxhost {

// Parses text the way box text is parsed: longs, floats and symbols split at white space.
std::vector<t_atom> parseAtoms(const char *text);

// Converts parsed atoms to an attribute type ("long" makes longs, "symbol" symbols...).
void convertAtomsToType(std::vector<t_atom> &atoms, t_symbol *type);
void convertAtomToType(t_atom &atom, t_symbol *type);

} // namespace maxhost
