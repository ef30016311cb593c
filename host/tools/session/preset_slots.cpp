/*
 * Owns one binbuf per slot name until it is replaced or the store is destroyed. Freeing an object
 * leaves its lines in place and only marks the slot, and find still returns a marked binbuf, so
 * its caller must check stale_box.
 */
#include "session/preset_slots.h"

#include "maxhost/host.h"

namespace maxhost_tool {

PresetSlots::~PresetSlots() {
    for (auto &entry : slots_)
        binbuf_free(entry.second.binbuf);
}

void PresetSlots::store(const std::string &slot, void *binbuf) {
    auto it = slots_.find(slot);
    if (it != slots_.end()) {
        binbuf_free(it->second.binbuf);
        // The new binbuf starts unmarked, even if the old one named a freed box.
        it->second = Slot{binbuf, ""};
    } else {
        slots_.emplace(slot, Slot{binbuf, ""});
    }
}

void *PresetSlots::find(const std::string &slot, std::string *stale_box) const {
    auto it = slots_.find(slot);
    if (it == slots_.end())
        return nullptr;
    if (stale_box)
        *stale_box = it->second.stale_box;
    return it->second.binbuf;
}

void PresetSlots::forgetObject(t_object *x, const std::string &box_name) {
    for (auto &entry : slots_) {
        Slot &s = entry.second;
        // The first freed box found keeps its name here; later ones do not replace it.
        if (!s.stale_box.empty())
            continue;
        const long lines = maxhost_binbuf_linecount(s.binbuf);
        for (long i = 0; i < lines; ++i) {
            long ac = 0;
            t_atom *av = nullptr;
            // Compares only the address in the line's first atom; x itself is not read.
            if (maxhost_binbuf_line(s.binbuf, i, &ac, &av) == MAX_ERR_NONE && ac > 0 &&
                av[0].a_type == A_OBJ && av[0].a_w.w_obj == x) {
                s.stale_box = box_name;
                break;
            }
        }
    }
}

} // namespace maxhost_tool
