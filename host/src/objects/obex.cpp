// Per-object storage by key (the obex), where services find an object's dump outlet.
#include "objects/obex.h"
#include "objects/object_model.h"
#include "objects/objects.h"
#include "objects/patch_box_record.h"
#include "vortadsp/ShortCount.h"

#include <algorithm>

namespace {

// Stores val under key; owned says whether the obex frees it. The value an owned entry held
// before is freed, unless it is the one stored again.
t_max_err storeEntry(void *x, t_symbol *key, t_object *val, bool owned) {
    auto *o = static_cast<t_object *>(x);
    if (!o || !maxhost::hostOf(o) || !key)
        return MAX_ERR_INVALID_PTR;
    t_object *dropped = nullptr;
    try {
        maxhost::ObjectExtras &more = maxhost::hostOf(o)->more();
        auto &ownedKeys = more.ownedObex;
        const auto ownedAt = std::find(ownedKeys.begin(), ownedKeys.end(), key);
        const bool wasOwned = ownedAt != ownedKeys.end();
        if (owned && !wasOwned)
            ownedKeys.push_back(key);
        else if (!owned && wasOwned)
            ownedKeys.erase(ownedAt);
        bool found = false;
        for (auto &entry : more.obex)
            if (entry.first == key) {
                if (wasOwned && entry.second != val)
                    dropped = entry.second;
                entry.second = val;
                found = true;
            }
        if (!found)
            more.obex.emplace_back(key, val);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    if (dropped && maxhost::isLiveObject(dropped))
        object_free(dropped);
    return MAX_ERR_NONE;
}

} // namespace

namespace maxhost {

void freeOwnedObex(ObjectExtras &extras) {
    std::vector<t_symbol *> owned;
    owned.swap(extras.ownedObex);
    for (t_symbol *key : owned)
        for (auto &entry : extras.obex)
            if (entry.first == key && entry.second) {
                t_object *held = entry.second;
                entry.second = nullptr;
                if (isLiveObject(held))
                    object_free(held);
            }
}

} // namespace maxhost

extern "C" {

// Storing under a key that exists replaces the value; the obex does not own what it holds.
t_max_err object_obex_store(void *x, t_symbol *key, t_object *val) {
    return storeEntry(x, key, val, false);
}

// With OBJ_FLAG_OBJ (0) the obex owns the object: it is freed with x, or when another value is
// stored under the key. OBJ_FLAG_REF and OBJ_FLAG_DATA store as object_obex_store does.
t_max_err object_obex_storeflags(void *x, t_symbol *key, t_object *val, long flags) {
    return storeEntry(x, key, val, !(flags & (OBJ_FLAG_REF | OBJ_FLAG_DATA)) && val);
}

t_max_err object_obex_lookup(void *x, t_symbol *key, t_object **val) {
    auto *o = static_cast<t_object *>(x);
    if (val)
        *val = nullptr;
    if (!o || !maxhost::hostOf(o) || !key || !val)
        return MAX_ERR_INVALID_PTR;
    for (const auto &entry : maxhost::hostOf(o)->extrasOrNone().obex)
        if (entry.first == key) {
            *val = entry.second;
            return MAX_ERR_NONE;
        }
    // An object in a patcher finds its patcher under "#P" and its box under "#B", from the
    // moment its creation function runs ("#B" once the box is there).
    if (const maxhost::PatchBoxRecord *r = maxhost::hostOf(o)->patchBox) {
        static t_symbol *const patcherKey = gensym("#P");
        static t_symbol *const boxKey = gensym("#B");
        if (key == patcherKey && r->patcher) {
            *val = r->patcher;
            return MAX_ERR_NONE;
        }
        if (key == boxKey && r->inList) {
            *val = maxhost::boxOfObjectThroughHook(o);
            return *val ? t_max_err(MAX_ERR_NONE) : t_max_err(MAX_ERR_GENERIC);
        }
    }
    return MAX_ERR_GENERIC;
}

// A number or a symbol kept under a key, as the pointer-sized value the obex holds.
t_max_err object_obex_storelong(void *x, t_symbol *key, t_atom_long val) {
    return object_obex_store(x, key, reinterpret_cast<t_object *>(val));
}
t_max_err object_obex_storesym(void *x, t_symbol *key, t_symbol *val) {
    return object_obex_store(x, key, reinterpret_cast<t_object *>(val));
}
t_max_err object_obex_lookuplong(void *x, t_symbol *key, t_atom_long *val) {
    t_object *held = nullptr;
    const t_max_err err = object_obex_lookup(x, key, &held);
    if (err == MAX_ERR_NONE && val)
        *val = reinterpret_cast<t_atom_long>(held);
    return err;
}
t_max_err object_obex_lookupsym(void *x, t_symbol *key, t_symbol **val) {
    t_object *held = nullptr;
    const t_max_err err = object_obex_lookup(x, key, &held);
    if (err == MAX_ERR_NONE && val)
        *val = reinterpret_cast<t_symbol *>(held);
    return err;
}

// A message of more atoms than one message counts (16 bits) is reported and not sent, rather
// than cut to a shorter one that a patch would misread.
void object_obex_dumpout(void *x, t_symbol *s, long argc, t_atom *argv) {
    t_object *out = nullptr;
    if (object_obex_lookup(x, gensym("dumpout"), &out) != MAX_ERR_NONE || !out)
        return;
    short n = 0;
    if (!vortadsp::FitsShortCount(argc < 0 ? 0 : argc, n)) {
        object_error(static_cast<t_object *>(x), "%s: %ld atoms, at most 32767 fit in one message",
                     s ? s->s_name : "", argc);
        return;
    }
    outlet_anything(out, s, n, argv);
}

} // extern "C"
