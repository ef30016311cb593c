// Outlets added to and taken from a live object (outlet_append, outlet_insert_after,
// outlet_delete). Here rather than in messages/ because the patcher's cords name outlets by
// number and must follow, and patching/ sits above messages/ (ROOMS.md).
#include "ext.h"
#include "messages/cord_index.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "patching/patching.h"

#include <algorithm>
#include <vector>

namespace {

maxhost::OutletObject *ownOutlet(t_object *owner, void *candidate) {
    maxhost::ObjectState *h = maxhost::hostOf(owner);
    for (maxhost::OutletObject *o : h->outlets)
        if (o == candidate)
            return o;
    return nullptr;
}

void renumberOutlets(t_object *owner) {
    maxhost::ObjectState *h = maxhost::hostOf(owner);
    for (std::size_t i = 0; i < h->outlets.size(); ++i)
        h->outlets[i]->index = static_cast<long>(i);
    owner->o_outlet = h->outlets.empty() ? nullptr : h->outlets.front();
}

// The patcher's cords out of `owner` from outlet `from` on move by `by`: the cords follow their
// outlet, whose number changed.
void shiftPatchLines(t_object *owner, long from, long by) {
    maxhost::PatchBoxRecord *r = maxhost::boxRecordOf(owner);
    if (!r)
        return;
    for (maxhost::PatchLineRecord *l : r->lines)
        if (l->src == owner && l->outlet >= from)
            l->outlet += by;
}

// A new outlet at `place` (0 the leftmost). outlet_new makes it leftmost; it is then moved,
// so it is made as every outlet is (its type noted for the signal chain).
void *outletAt(t_object *op, t_symbol *type, long place) {
    void *made = outlet_new(op, type ? type->s_name : nullptr);
    if (!made)
        return nullptr;
    auto &outlets = maxhost::hostOf(op)->outlets;
    // The outlets from `place` on move one to the right, and the patcher's cords with them.
    shiftPatchLines(op, place, 1);
    std::rotate(outlets.begin(), outlets.begin() + 1, outlets.begin() + place + 1);
    renumberOutlets(op);
    return made;
}

bool liveOwner(t_object *op, const char *call) {
    if (op && maxhost::isLiveObject(op) && maxhost::hostOf(op))
        return true;
    error("%s: not a live object", call);
    return false;
}

} // namespace

extern "C" {

// s1 is the outlet's type as outlet_new takes it (NULL: any message). s2 is not documented and
// is not used.
void *outlet_append(t_object *op, t_symbol *s1, t_symbol *s2) {
    (void)s2;
    if (!liveOwner(op, "outlet_append"))
        return nullptr;
    return outletAt(op, s1, static_cast<long>(maxhost::hostOf(op)->outlets.size()));
}

// previous NULL puts the new outlet leftmost; an outlet of another object is refused.
void *outlet_insert_after(t_object *op, t_symbol *s1, t_symbol *s2, void *previous_outlet) {
    (void)s2;
    if (!liveOwner(op, "outlet_insert_after"))
        return nullptr;
    long place = 0;
    if (previous_outlet) {
        maxhost::OutletObject *prev = ownOutlet(op, previous_outlet);
        if (!prev) {
            object_error(op, "outlet_insert_after: the outlet given is not one of this object's");
            return nullptr;
        }
        place = prev->index + 1;
    }
    return outletAt(op, s1, place);
}

// The outlet's cords go with it (the patcher's cords from it too); the outlets to its right
// close up, one number lower each, with their cords, as a box's outlets do when one goes.
// An outlet sending right now is not deleted (its cords are being walked): the console says so.
void outlet_delete(void *x) {
    auto *ob = static_cast<t_object *>(x);
    if (!ob || !maxhost::isLiveObject(ob) || object_classname(ob) != gensym("outlet")) {
        error("outlet_delete: not an outlet");
        return;
    }
    auto *o = reinterpret_cast<maxhost::OutletObject *>(ob);
    t_object *owner = o->owner;
    if (!owner || !maxhost::hostOf(owner) || !ownOutlet(owner, o)) {
        object_free(ob);
        return;
    }
    if (o->walking > 0) {
        object_error(owner, "outlet_delete: outlet %ld is sending, not deleted", o->index);
        return;
    }
    const long place = o->index;
    if (maxhost::PatchBoxRecord *r = maxhost::boxRecordOf(owner)) {
        std::vector<maxhost::PatchLineRecord *> going;
        for (maxhost::PatchLineRecord *l : r->lines)
            if (l->src == owner && l->outlet == place)
                going.push_back(l);
        for (maxhost::PatchLineRecord *l : going)
            maxhost::dropLine(l);
    }
    shiftPatchLines(owner, place + 1, -1);
    auto &outlets = maxhost::hostOf(owner)->outlets;
    outlets.erase(std::find(outlets.begin(), outlets.end(), o));
    renumberOutlets(owner);
    object_free(ob);
}

} // extern "C"
