// Saved JSON values as atoms: what a patch file or a storage file holds for an attribute or a
// stored value.
#ifndef MAXHOST_TOOL_JSON_ATOMS_H
#define MAXHOST_TOOL_JSON_ATOMS_H

#include <vector>

#include "ext.h"
#include "text/json_text.h"

namespace maxhost_tool {

// A scalar or an array of scalars, appended to out as atoms: integers as longs, other numbers
// as floats, strings as symbols. False, with out holding what came before the first value of
// another kind (an object, null, a boolean, a nested array), for anything else.
bool jsonAtoms(const Json &value, std::vector<t_atom> &out);

} // namespace maxhost_tool

#endif
