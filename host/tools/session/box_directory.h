// The boxes of the running host as the built-ins that work on the other boxes of their patch
// see them (preset, autopattr, pattrstorage): the session's box table, which the session
// makes known while it lives.
#ifndef MAXHOST_TOOL_BOX_DIRECTORY_H
#define MAXHOST_TOOL_BOX_DIRECTORY_H

#include <string>
#include <vector>

#include "session/box_table.h"

namespace maxhost_tool {

// The table the directory answers from; null when no session runs. A session clears it only
// when it is still its own.
void boxDirectorySet(const BoxTable *boxes);
void boxDirectoryClear(const BoxTable *boxes);

// Every box's object, in creation order (none when no session runs).
std::vector<t_object *> directoryObjects();
// The object of the box of that name, or null.
t_object *directoryFind(const std::string &name);

// The patcher a box is in, as the start of its box name: "" for the top patcher, "sub/" for
// the boxes of the subpatcher box "sub".
std::string patcherPrefix(t_object *x);

} // namespace maxhost_tool

#endif
