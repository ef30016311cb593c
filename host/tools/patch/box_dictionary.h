// The box dictionary that a class with the new-dictionary flag gets among its creation
// arguments: "maxclass" newobj, "text" the box text, one entry per "@name value..." group.
#ifndef MAXHOST_TOOL_BOX_DICTIONARY_H
#define MAXHOST_TOOL_BOX_DICTIONARY_H

#include <string>
#include <vector>

#include "ext.h"
#include "ext_dictionary.h"
#include "text/json_text.h"

namespace maxhost_tool {

struct AttributeGroup {
    std::string name; // without the '@'
    long first;       // index of its first value in the arguments
    long count;       // number of values, up to the next "@name" or the end
};

// The groups, in order. A group starts at a symbol "@name" with a non-empty name; anything
// before the first one is an ordinary argument.
std::vector<AttributeGroup> attributeGroups(long ac, const t_atom *av);

// The box text: the class name and the arguments as a script would write them.
std::string boxText(const char *classname, long ac, const t_atom *av);

// A new box dictionary for the caller, or null when the host has no memory for it. `text`,
// when given, is the box text as a patch file wrote it, kept instead of the one made from the
// arguments.
t_dictionary *makeBoxDictionary(const char *classname, long ac, const t_atom *av,
                                const char *text = nullptr);

// Adds the entries that a patch file saved for the box (its "box" object) and the dictionary
// lacks, in the file's order, as Max passes them: "patching_rect", "varname", the saved values
// of attributes... "patcher" (a subpatcher's content) is left out. An entry with no dictionary
// form is left out too, with a text in `problems` saying why.
void addSavedBoxEntries(t_dictionary *d, const Json &saved, std::vector<std::string> &problems);

} // namespace maxhost_tool

#endif
