// The patcher a js box sees (this.patcher) and the boxes in it (Maxobj), on the boxes of the
// running session: a patcher is the start of its boxes' names ("" the top, "sub/" the boxes
// of the subpatcher box "sub"), a Maxobj the name of its box, looked up at each use so that a
// handle on a deleted box says so rather than reaching freed memory.
#ifndef MAXHOST_TOOL_JS_PATCHER_H
#define MAXHOST_TOOL_JS_PATCHER_H

#include <string>
#include <vector>

#include "duktape.h"
#include "ext.h"

namespace maxhost_tool {

// Pushes a Patcher of the boxes whose names start with prefix.
void pushPatcher(duk_context *ctx, const std::string &prefix);
// Pushes a Maxobj of the box of that (full) name.
void pushMaxobj(duk_context *ctx, const std::string &box_name);
// The box of the Maxobj at idx; throws a script error naming `method` when idx holds no
// Maxobj or its box is gone.
t_object *requireBox(duk_context *ctx, duk_idx_t idx, const char *method);
// The box's scripting name (its varname box attribute); "" when it has none.
std::string boxVarname(t_object *x);
// The box's name as the session knows it; "" for an object that is no box.
std::string boxNameOf(t_object *x);
// The names of the boxes of the patcher `prefix` (not those of its subpatchers), in the order
// they were made.
std::vector<std::string> patcherBoxNames(const std::string &prefix);

} // namespace maxhost_tool

#endif
