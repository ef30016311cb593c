// Entries copied between dictionaries (all, the unique ones, the shared ones, merged, chosen),
// entries read with a default, copies of an entry's atoms, and what kind an entry is.
#include "dictionaries/dictionary_record.h"

#include <cstring>
#include <vector>

namespace {

using maxhost::Entry;
using maxhost::EntryKind;

// Copies one entry of src into dst under its key, replacing what dst held there. On failure
// dst keeps its entry.
t_max_err copyEntry(const Entry &e, t_dictionary *dst) {
    t_atom value = e.value;
    if (e.kind != EntryKind::Atom) {
        t_object *copy = maxhost::copyOwnedValue(e);
        if (!copy)
            return MAX_ERR_OUT_OF_MEM;
        atom_setobj(&value, copy);
    }
    const t_max_err err = maxhost::putEntry(dst, e.key, e.kind, value);
    if (err != MAX_ERR_NONE && e.kind != EntryKind::Atom)
        object_free(value.a_w.w_obj);
    return err;
}

// The entries of src, in order, that `wanted` accepts for dst. The first failure stops the
// copy and is answered; what was copied before stays.
template <typename Wanted>
t_max_err copyWhere(const t_dictionary *src, t_dictionary *dst, Wanted wanted) {
    if (!maxhost::isDictionary(src) || !maxhost::isDictionary(dst))
        return MAX_ERR_INVALID_PTR;
    if (src == dst)
        return MAX_ERR_NONE;
    // A copy of the entries first: copying into dst may free objects that src's entries share.
    std::vector<Entry> entries;
    try {
        entries = src->record->entries;
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    for (const Entry &e : entries) {
        if (!e.key || !wanted(e))
            continue;
        const t_max_err err = copyEntry(e, dst);
        if (err != MAX_ERR_NONE)
            return err;
    }
    return MAX_ERR_NONE;
}

t_max_err merge(const t_dictionary *src, t_dictionary *dst, int depth) {
    // A dictionary holding itself cannot be built, but a chain this deep is no data either.
    if (depth > 256)
        return MAX_ERR_GENERIC;
    if (!maxhost::isDictionary(src) || !maxhost::isDictionary(dst))
        return MAX_ERR_INVALID_PTR;
    t_max_err nested = MAX_ERR_NONE;
    const t_max_err err = copyWhere(src, dst, [&](const Entry &e) {
        const Entry *there = maxhost::findEntry(dst, e.key);
        if (there && e.kind == EntryKind::Dictionary && there->kind == EntryKind::Dictionary) {
            if (nested == MAX_ERR_NONE)
                nested = merge(reinterpret_cast<t_dictionary *>(e.value.a_w.w_obj),
                               reinterpret_cast<t_dictionary *>(there->value.a_w.w_obj), depth + 1);
            return false; // merged in place
        }
        return true;
    });
    return err != MAX_ERR_NONE ? err : nested;
}

template <typename T, typename Read>
t_max_err withDefault(const t_dictionary *d, t_symbol *key, T *value, T def, Read read) {
    if (!value)
        return MAX_ERR_INVALID_PTR;
    const Entry *e = maxhost::findEntry(d, key);
    *value = e && e->kind == EntryKind::Atom ? read(e->value, def) : def;
    return MAX_ERR_NONE;
}

bool isNumber(const t_atom &a) {
    return a.a_type == A_LONG || a.a_type == A_FLOAT;
}

} // namespace

extern "C" {

// Every entry of d into dc, replacing dc's of the same keys; dc keeps the others.
t_max_err dictionary_copy_to_existing(const t_dictionary *d, t_dictionary *dc) {
    return copyWhere(d, dc, [](const Entry &) { return true; });
}

// As dictionary_copy_to_existing, but where both hold a dictionary under a key, the one of d is
// merged into the one of dc the same way.
t_max_err dictionary_merge_to_existing(const t_dictionary *d, t_dictionary *dc) {
    return merge(d, dc, 0);
}

// Only the entries of d whose keys dc has already.
t_max_err dictionary_copy_nonunique_to_existing(const t_dictionary *d, t_dictionary *dc) {
    return copyWhere(d, dc, [dc](const Entry &e) { return maxhost::findEntry(dc, e.key); });
}

// The entries of copyfrom whose keys d does not have, into d.
t_max_err dictionary_copyunique(t_dictionary *d, t_dictionary *copyfrom) {
    return copyWhere(copyfrom, d, [d](const Entry &e) { return !maxhost::findEntry(d, e.key); });
}

// The entries of the keys named (a NULL-ended array), those src has.
t_max_err dictionary_copyentries(t_dictionary *src, t_dictionary *dst, t_symbol **keys) {
    if (!keys)
        return MAX_ERR_INVALID_PTR;
    return copyWhere(src, dst, [keys](const Entry &e) {
        for (t_symbol **k = keys; *k; ++k)
            if (*k == e.key)
                return true;
        return false;
    });
}

// The atoms of the entry (an atom array's, or the one atom) in a new block freed with
// sysmem_freeptr; an empty array answers 0 and NULL.
t_max_err dictionary_copyatoms(const t_dictionary *d, t_symbol *key, long *argc, t_atom **argv) {
    if (!argc || !argv)
        return MAX_ERR_INVALID_PTR;
    *argc = 0;
    *argv = nullptr;
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err err = dictionary_getatoms(d, key, &ac, &av);
    if (err != MAX_ERR_NONE)
        return err;
    if (ac <= 0)
        return MAX_ERR_NONE;
    auto *copy =
        reinterpret_cast<t_atom *>(sysmem_newptr(static_cast<t_ptr_size>(ac) * sizeof(t_atom)));
    if (!copy)
        return MAX_ERR_OUT_OF_MEM;
    std::memcpy(copy, av, static_cast<size_t>(ac) * sizeof(t_atom));
    *argc = ac;
    *argv = copy;
    return MAX_ERR_NONE;
}

long dictionary_entryisatomarray(const t_dictionary *d, t_symbol *key) {
    const Entry *e = maxhost::findEntry(d, key);
    return e && e->kind == EntryKind::AtomArray ? 1 : 0;
}

long dictionary_entryisdictionary(const t_dictionary *d, t_symbol *key) {
    const Entry *e = maxhost::findEntry(d, key);
    return e && e->kind == EntryKind::Dictionary ? 1 : 0;
}

// The entry's value when it is one atom of a kind that converts; else the default.
t_max_err dictionary_getdeflong(const t_dictionary *d, t_symbol *key, t_atom_long *value,
                                t_atom_long def) {
    return withDefault(d, key, value, def, [](const t_atom &a, t_atom_long fallback) {
        return isNumber(a) ? atom_getlong(&a) : fallback;
    });
}
t_max_err dictionary_getdeffloat(const t_dictionary *d, t_symbol *key, double *value, double def) {
    return withDefault(d, key, value, def, [](const t_atom &a, double fallback) {
        return isNumber(a) ? static_cast<double>(atom_getfloat(&a)) : fallback;
    });
}
t_max_err dictionary_getdefsym(const t_dictionary *d, t_symbol *key, t_symbol **value,
                               t_symbol *def) {
    return withDefault(d, key, value, def, [](const t_atom &a, t_symbol *fallback) {
        return a.a_type == A_SYM ? a.a_w.w_sym : fallback;
    });
}
t_max_err dictionary_getdefatom(const t_dictionary *d, t_symbol *key, t_atom *value, t_atom *def) {
    if (!value)
        return MAX_ERR_INVALID_PTR;
    if (dictionary_getatom(d, key, value) == MAX_ERR_NONE)
        return MAX_ERR_NONE;
    if (def)
        *value = *def;
    else
        atom_setlong(value, 0);
    return MAX_ERR_NONE;
}

} // extern "C"
