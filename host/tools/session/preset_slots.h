// The preset store of a script: one binbuf of preset lines per slot.
#ifndef MAXHOST_TOOL_PRESET_SLOTS_H
#define MAXHOST_TOOL_PRESET_SLOTS_H

#include <map>
#include <string>

#include "ext.h"

namespace maxhost_tool {

class PresetSlots {
public:
    PresetSlots() = default;
    PresetSlots(const PresetSlots &) = delete;
    PresetSlots &operator=(const PresetSlots &) = delete;
    ~PresetSlots();

    // Keeps the binbuf under the slot, freeing what the slot held before.
    void store(const std::string &slot, void *binbuf);
    // The slot's binbuf, or null. *stale_box is the name of a freed box whose lines the slot
    // holds (empty when none): recalling it would call a freed object.
    void *find(const std::string &slot, std::string *stale_box) const;
    // Marks the slots that hold lines of the object, which is about to be freed.
    void forgetObject(t_object *x, const std::string &box_name);

private:
    struct Slot {
        void *binbuf;
        std::string stale_box;
    };
    std::map<std::string, Slot> slots_;
};

} // namespace maxhost_tool

#endif
