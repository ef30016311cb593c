// Making a box's object, by a script's "new" and "newbare" and by a patch being opened: the
// class loaded when needed, the box dictionary for a class that asks for it, the box name and
// the box attributes, and the box kept in the session's table.
#ifndef MAXHOST_TOOL_BOX_MAKER_H
#define MAXHOST_TOOL_BOX_MAKER_H

#include <string>
#include <vector>

#include "ext.h"
#include "session/box_table.h"
#include "session/script_error.h"
#include "text/json_text.h"

namespace maxhost_tool {

struct BoxRequest {
    std::string name;
    t_symbol *classname = nullptr;
    std::vector<t_atom> args;
    bool from_box = true; // false: an object made other than from a box, no dictionary
    // For a box of a patch file: the "box" object as saved, whose text is the box text and
    // whose entries join the box dictionary and set the box attributes. Null for a script box.
    const Json *saved = nullptr;
};

// Throws ScriptError with what went wrong ("no class ...", "the creation function of ...
// answered no object", a name that is empty or taken); texts that a saved entry could not be
// used go to `problems`, the box being made all the same.
t_object *makePatchBox(BoxTable &boxes, const BoxRequest &request,
                       std::vector<std::string> &problems);

// Refuses (throws ScriptError) a name that is empty or is a box's already.
void checkBoxName(const BoxTable &boxes, const std::string &name);

// Keeps an object made another way (a placeholder, a subpatcher) as a box of that name, a box
// of maxclass (null: "newobj") in the table's patcher.
void addBox(BoxTable &boxes, const std::string &name, t_object *x, const char *maxclass = nullptr,
            const Json *saved = nullptr);

// The object of a box described by a dictionary, as a patcher's scripting makes boxes
// (newobject_*, "newobject", "newdefault"): "maxclass" newobj (or newdefault) with the box
// text in "text", or the class itself with its text; "varname", "patching_rect",
// "patching_position" and the other box attributes. Made in `patcher`, named by its varname
// (else its id) under the patcher's prefix. Throws ScriptError.
t_object *makeBoxFromDictionary(BoxTable &boxes, t_object *patcher, t_dictionary *d);

// The name prefix of a patcher's boxes: "" at the top, "sub/" for the boxes of the subpatcher
// box "sub".
std::string patcherNamePrefix(t_object *patcher);

} // namespace maxhost_tool

#endif
