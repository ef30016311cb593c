// The host's records of UI boxes, found by the box: made by jbox_new, gone with jbox_free.
// UI boxes live on the main thread, as their painting and events do.
#include "ui/ui_record.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace maxhost {

namespace {

std::unordered_map<t_object *, std::unique_ptr<UiBoxRecord>> &records() {
    // Never destroyed: a box freed by a static destructor at exit must still find the map.
    static auto *map = new std::unordered_map<t_object *, std::unique_ptr<UiBoxRecord>>;
    return *map;
}

} // namespace

UiBoxRecord *uiBoxRecord(t_object *box) {
    auto &map = records();
    const auto found = map.find(box);
    return found == map.end() ? nullptr : found->second.get();
}

UiBoxRecord *makeUiBoxRecord(t_object *box) {
    try {
        auto &slot = records()[box];
        if (slot)
            releaseLayers(*slot); // jbox_new called again on the same box starts it anew
        slot = std::make_unique<UiBoxRecord>();
        return slot.get();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void forgetUiBoxRecord(t_object *box) {
    auto &map = records();
    const auto found = map.find(box);
    if (found == map.end())
        return;
    releaseLayers(*found->second);
    map.erase(found);
}

} // namespace maxhost
