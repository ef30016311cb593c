// Deep copies of dictionaries.
#include "data/atomarray_record.h"
#include "dictionaries/dictionary_record.h"

#include <utility>

namespace maxhost {

t_object *copyOwnedValue(const Entry &e) {
    t_object *obj = e.value.a_w.w_obj;
    switch (e.kind) {
    case EntryKind::AtomArray: {
        auto *src = reinterpret_cast<t_atomarray *>(obj);
        // An array that owns its atoms' objects (the arrays of dictionaries a JSON text gives)
        // is copied with them; sharing them would free them twice.
        if (atomarray_getflags(src) & ATOMARRAY_FLAG_FREECHILDREN)
            return static_cast<t_object *>(atomarray_clone(src));
        long ac = 0;
        t_atom *av = nullptr;
        atomarray_getatoms(src, &ac, &av);
        t_atomarray *copy = atomarray_new(ac, av);
        return copy ? &copy->ob : nullptr;
    }
    case EntryKind::Dictionary: {
        t_dictionary *copy = cloneDictionary(reinterpret_cast<t_dictionary *>(obj));
        return copy ? &copy->ob : nullptr;
    }
    case EntryKind::Object:
        // Objects in general cannot be copied: the copy shares it and holds a reference.
        object_retain(obj);
        return obj;
    case EntryKind::Atom: break;
    }
    return nullptr;
}

t_dictionary *cloneDictionary(const t_dictionary *d) {
    if (!d || !d->record)
        return nullptr;
    t_dictionary *copy = dictionary_new();
    if (!copy)
        return nullptr;
    for (const Entry &e : d->record->entries) {
        if (!e.key)
            continue; // a deleted entry's place
        t_atom value = e.value;
        if (e.kind != EntryKind::Atom) {
            t_object *obj = copyOwnedValue(e);
            if (!obj) {
                object_free(copy);
                return nullptr;
            }
            atom_setobj(&value, obj);
        }
        if (putEntry(copy, e.key, e.kind, value) != MAX_ERR_NONE) {
            if (e.kind != EntryKind::Atom)
                object_free(value.a_w.w_obj);
            object_free(copy);
            return nullptr;
        }
    }
    return copy;
}

} // namespace maxhost

extern "C" {

t_dictionary *dictionary_clone(t_dictionary *d) {
    return maxhost::cloneDictionary(d);
}

// All or nothing: dc keeps what it held when the copy cannot be made.
t_max_err dictionary_clone_to_existing(const t_dictionary *d, t_dictionary *dc) {
    if (!maxhost::isDictionary(d) || !maxhost::isDictionary(dc))
        return MAX_ERR_INVALID_PTR;
    if (d == dc)
        return MAX_ERR_NONE;
    t_dictionary *copy = maxhost::cloneDictionary(d);
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    std::swap(copy->record, dc->record);
    object_free(copy); // with what dc held before
    return MAX_ERR_NONE;
}

} // extern "C"
