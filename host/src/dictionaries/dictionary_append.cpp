// Appending entries to a dictionary. Appending under an existing key replaces that entry's
// value in place, so the key keeps its position.
#include "data/atomarray_record.h"
#include "dictionaries/dictionary_record.h"

namespace {

using maxhost::EntryKind;

t_max_err putAtom(t_dictionary *d, t_symbol *key, const t_atom &a) {
    return maxhost::putEntry(d, key, EntryKind::Atom, a);
}

t_max_err putOwned(t_dictionary *d, t_symbol *key, EntryKind kind, t_object *value) {
    if (!value)
        return MAX_ERR_INVALID_PTR;
    t_atom a;
    atom_setobj(&a, value);
    return maxhost::putEntry(d, key, kind, a);
}

// True when d is inside value: value itself, or owned by a dictionary that value owns at any
// depth. Only owning entries count: an atom entry that merely points at an object (at the
// dictionary itself, say) frees nothing, and following it could go round a loop forever.
bool reaches(const t_object *value, const t_dictionary *d) {
    if (value == &d->ob)
        return true;
    if (!maxhost::isDictionary(value))
        return false;
    const auto *nested = reinterpret_cast<const t_dictionary *>(value);
    if (!nested->record)
        return false;
    for (const maxhost::Entry &e : nested->record->entries)
        if (e.kind != EntryKind::Atom && e.value.a_type == A_OBJ && e.value.a_w.w_obj &&
            reaches(e.value.a_w.w_obj, d))
            return true;
    return false;
}

} // namespace

extern "C" {

t_max_err dictionary_appendlong(t_dictionary *d, t_symbol *key, t_atom_long value) {
    t_atom a;
    atom_setlong(&a, value);
    return putAtom(d, key, a);
}

t_max_err dictionary_appendfloat(t_dictionary *d, t_symbol *key, double value) {
    t_atom a;
    atom_setfloat(&a, value);
    return putAtom(d, key, a);
}

t_max_err dictionary_appendsym(t_dictionary *d, t_symbol *key, t_symbol *value) {
    t_atom a;
    atom_setsym(&a, value ? value : gensym(""));
    return putAtom(d, key, a);
}

// The atom is stored as it is: an object atom does not hand its object to the dictionary.
t_max_err dictionary_appendatom(t_dictionary *d, t_symbol *key, t_atom *value) {
    if (!value)
        return MAX_ERR_INVALID_PTR;
    return putAtom(d, key, *value);
}

// The host has no string object: the text is kept as a symbol entry.
t_max_err dictionary_appendstring(t_dictionary *d, t_symbol *key, const char *value) {
    return dictionary_appendsym(d, key, gensym(value ? value : ""));
}

// One atom is kept as that atom; none or several as a new atom array that the dictionary owns
// (an empty list stays an entry, so the key is not lost).
t_max_err dictionary_appendatoms(t_dictionary *d, t_symbol *key, long argc, t_atom *argv) {
    if (!d || !key || (argc > 0 && !argv))
        return MAX_ERR_INVALID_PTR;
    if (argc == 1)
        return putAtom(d, key, argv[0]);
    t_atomarray *array = atomarray_new(argc > 0 ? argc : 0, argv);
    if (!array)
        return MAX_ERR_OUT_OF_MEM;
    t_max_err err = putOwned(d, key, EntryKind::AtomArray, &array->ob);
    if (err != MAX_ERR_NONE)
        object_free(array);
    return err;
}

// The append calls below take ownership of value on success only; on failure it stays the
// caller's to free.
t_max_err dictionary_appendatomarray(t_dictionary *d, t_symbol *key, t_object *value) {
    if (value && !maxhost::isAtomArray(value))
        return MAX_ERR_INVALID_PTR;
    return putOwned(d, key, EntryKind::AtomArray, value);
}

// A dictionary cannot hold itself, directly or through nested dictionaries: freeing it would
// never end.
t_max_err dictionary_appenddictionary(t_dictionary *d, t_symbol *key, t_object *value) {
    if (!d || (value && !maxhost::isDictionary(value)))
        return MAX_ERR_INVALID_PTR;
    if (value && reaches(value, d))
        return MAX_ERR_INVALID_PTR;
    return putOwned(d, key, EntryKind::Dictionary, value);
}

t_max_err dictionary_appendobject(t_dictionary *d, t_symbol *key, t_object *value) {
    if (!d || (value && reaches(value, d)))
        return MAX_ERR_INVALID_PTR;
    return putOwned(d, key, EntryKind::Object, value);
}

} // extern "C"
