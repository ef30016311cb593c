// The functions patching/ installs for the rooms below it: the box of an object ("#B") and
// news of a changed box attribute (patch_box_record.h).
#include "objects/object_model.h"
#include "objects/patch_box_record.h"

namespace maxhost {

namespace {
BoxOfObjectFn box_of_object = nullptr;
BoxChangedFn box_changed = nullptr;
} // namespace

void setBoxOfObject(BoxOfObjectFn fn) {
    box_of_object = fn;
}

void setBoxChanged(BoxChangedFn fn) {
    box_changed = fn;
}

t_object *boxOfObjectThroughHook(t_object *x) {
    return box_of_object ? box_of_object(x) : nullptr;
}

// Only objects in a patcher are told about: the rest cost one load.
void boxAttributeChanged(t_object *x, t_symbol *attribute) {
    const ObjectState *h = hostOf(x);
    if (h && h->patchBox && h->patchBox->inList && box_changed)
        box_changed(x, attribute);
}

} // namespace maxhost
