// A dict box's hierarchical keys: "a::b::c" names the entry "c" of the dictionary held under "b"
// of the dictionary held under "a".
#ifndef MAXHOST_TOOL_DICT_KEYS_H
#define MAXHOST_TOOL_DICT_KEYS_H

#include <string>

#include "ext.h"
#include "ext_dictionary.h"

namespace maxhost_tool {

// The dictionary that holds a key's last part, and that part.
struct DictPlace {
    t_dictionary *d = nullptr;
    t_symbol *key = nullptr;
};

// Where `path` leads from `root`. A key without "::" is root's own entry. With `make`, a
// missing dictionary on the way is made (replacing nothing that is there); without, the path
// must lead through dictionaries that are there. False, with `problem` saying why, when it
// cannot: an empty part, a part that holds something other than a dictionary, a missing
// dictionary, no memory.
bool dictPlace(t_dictionary *root, t_symbol *path, bool make, DictPlace &out, std::string &problem);

} // namespace maxhost_tool

#endif
