// The slots a patch file saved with a preset box ("preset_data"), given to the preset object
// once the boxes of its patcher are made.
#ifndef MAXHOST_TOOL_PRESET_SAVED_H
#define MAXHOST_TOOL_PRESET_SAVED_H

#include <functional>
#include <string>
#include <vector>

#include "ext.h"
#include "text/json_text.h"

namespace maxhost_tool {

// The session's name of the box a file calls `id` in the preset's patcher, or "" when the
// patcher has no such box.
using BoxNameOfId = std::function<std::string(const std::string &id)>;

// Whether x is a preset object.
bool isPresetObject(t_object *x);

// Fills the preset's slots from the saved entry: an array of {"number": N, "data": [...]},
// where the data is a run of groups, each its atom count (the count included), the box's id,
// its class name, the selector and the values, as "store" would have kept them. What cannot
// be read (a group cut short, an id naming no box) is left out with a text in `problems`;
// the rest is kept.
void presetTakeSavedSlots(t_object *x, const Json &preset_data, const BoxNameOfId &box_name,
                          std::vector<std::string> &problems);

} // namespace maxhost_tool

#endif
