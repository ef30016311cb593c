// Opening a patch file in a session, as Max opens a patcher: every box made (its object, a
// built-in, a subpatcher, or a placeholder for what the host cannot make), every cord joined,
// and then the load-time messages sent.
#ifndef MAXHOST_TOOL_PATCH_OPEN_H
#define MAXHOST_TOOL_PATCH_OPEN_H

#include <string>

#include "session/host_session.h"

namespace maxhost_tool {

// Each box is named by its "varname", else by its "id"; the boxes of a subpatcher by the
// subpatcher box's name, "/", and their own name. A name already taken gets "[1]", "[2]"...
// after it (reported, since a script using the name would reach the other box).
//
// After every box and cord is made, every object that has a "loadbang" method (loadbang,
// loadmess, and externals that have one) gets it, in this order: the boxes of a subpatcher
// before the boxes of the patcher it is in, and the boxes of one patcher in the order of the
// file. So a subpatcher is ready before its parent's load-time messages reach it.
//
// What makes no sense in the file (see patch_file.h) and what cannot be carried out (a cord the
// objects cannot take, a saved entry with no dictionary form) prints "maxhost: PATH: WHAT" and
// fails the session; the rest is opened. Answers whether nothing was wrong.
bool openPatch(HostSession &session, const std::string &path);

// The same for an external's fileload, intload, stringload or jpatcher_load*: text, when not
// null, is the patch's contents standing for the file at path; av (ac atoms) stands for #1...#9
// of its boxes. Answers the new patcher, which the session keeps (null when the patch could
// not be read); what was wrong is reported as for openPatch.
t_object *openPatchForExternal(HostSession &session, const std::string &path,
                               const std::string *text, long ac, const t_atom *av);

} // namespace maxhost_tool

#endif
