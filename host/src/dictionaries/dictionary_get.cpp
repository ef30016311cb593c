// Reading dictionary entries. A missing key, or an entry of another kind than asked for,
// answers MAX_ERR_GENERIC and leaves the out-parameter untouched.
#include "data/atomarray_record.h"
#include "dictionaries/dictionary_record.h"

namespace {

using maxhost::Entry;

t_object *objectOf(const Entry *e) {
    return e && e->value.a_type == A_OBJ ? e->value.a_w.w_obj : nullptr;
}

} // namespace

extern "C" {

// A float entry is read truncated, as atom_getlong reads it.
t_max_err dictionary_getlong(const t_dictionary *d, t_symbol *key, t_atom_long *value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    const Entry *e = maxhost::findEntry(d, key);
    if (!e || (e->value.a_type != A_LONG && e->value.a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    *value = atom_getlong(&e->value);
    return MAX_ERR_NONE;
}

t_max_err dictionary_getfloat(const t_dictionary *d, t_symbol *key, double *value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    const Entry *e = maxhost::findEntry(d, key);
    if (!e || (e->value.a_type != A_LONG && e->value.a_type != A_FLOAT))
        return MAX_ERR_GENERIC;
    *value = atom_getfloat(&e->value);
    return MAX_ERR_NONE;
}

t_max_err dictionary_getsym(const t_dictionary *d, t_symbol *key, t_symbol **value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    const Entry *e = maxhost::findEntry(d, key);
    if (!e || e->value.a_type != A_SYM)
        return MAX_ERR_GENERIC;
    *value = e->value.a_w.w_sym;
    return MAX_ERR_NONE;
}

t_max_err dictionary_getatom(const t_dictionary *d, t_symbol *key, t_atom *value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    const Entry *e = maxhost::findEntry(d, key);
    if (!e)
        return MAX_ERR_GENERIC;
    *value = e->value;
    return MAX_ERR_NONE;
}

// An atom-array entry gives the array's atoms, any other entry its one atom. The atoms stay
// valid until the dictionary or the array changes.
t_max_err dictionary_getatoms(const t_dictionary *d, t_symbol *key, long *argc, t_atom **argv) {
    if (!d || !argc || !argv)
        return MAX_ERR_INVALID_PTR;
    const Entry *e = maxhost::findEntry(d, key);
    if (!e)
        return MAX_ERR_GENERIC;
    t_object *obj = objectOf(e);
    if (maxhost::isAtomArray(obj))
        return atomarray_getatoms(reinterpret_cast<t_atomarray *>(obj), argc, argv);
    *argc = 1;
    *argv = const_cast<t_atom *>(&e->value);
    return MAX_ERR_NONE;
}

t_max_err dictionary_getatomarray(const t_dictionary *d, t_symbol *key, t_object **value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    t_object *obj = objectOf(maxhost::findEntry(d, key));
    if (!maxhost::isAtomArray(obj))
        return MAX_ERR_GENERIC;
    *value = obj;
    return MAX_ERR_NONE;
}

t_max_err dictionary_getdictionary(const t_dictionary *d, t_symbol *key, t_object **value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    t_object *obj = objectOf(maxhost::findEntry(d, key));
    if (!maxhost::isDictionary(obj))
        return MAX_ERR_GENERIC;
    *value = obj;
    return MAX_ERR_NONE;
}

// Any entry that holds an object: an appended object, a nested dictionary, an atom array.
t_max_err dictionary_getobject(const t_dictionary *d, t_symbol *key, t_object **value) {
    if (!d || !value)
        return MAX_ERR_INVALID_PTR;
    t_object *obj = objectOf(maxhost::findEntry(d, key));
    if (!obj)
        return MAX_ERR_GENERIC;
    *value = obj;
    return MAX_ERR_NONE;
}

long dictionary_hasentry(const t_dictionary *d, t_symbol *key) {
    return maxhost::findEntry(d, key) ? 1 : 0;
}

t_atom_long dictionary_getentrycount(const t_dictionary *d) {
    return d && d->record ? static_cast<t_atom_long>(d->record->count()) : 0;
}

} // extern "C"
