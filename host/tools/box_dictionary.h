// The box dictionary that a class with the new-dictionary flag gets among its creation
// arguments: "maxclass" newobj, "text" the box text, one entry per "@name value..." group.
#ifndef MAXHOST_TOOL_BOX_DICTIONARY_H
#define MAXHOST_TOOL_BOX_DICTIONARY_H

#include <string>
#include <vector>

#include "ext_dictionary.h"

namespace maxhost_tool {

struct AttributeGroup {
    std::string name; // without the '@'
    long first;       // index of its first value in the arguments
    long count;       // number of values, up to the next "@name" or the end
};

// The groups, in order. A group starts at a symbol "@name" with a non-empty name; anything
// before the first one is an ordinary argument.
std::vector<AttributeGroup> attribute_groups(long ac, const t_atom *av);

// The box text: the class name and the arguments as a script would write them.
std::string box_text(const char *classname, long ac, const t_atom *av);

// A new box dictionary for the caller, or null when the host has no memory for it.
t_dictionary *make_box_dictionary(const char *classname, long ac, const t_atom *av);

} // namespace maxhost_tool

#endif
