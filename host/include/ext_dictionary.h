/*
 * Host interface: dictionaries and atom arrays.
 *
 * A dictionary keeps its entries in the order they were appended; appending under a key that
 * exists replaces that entry's value in place. Both are host objects (t_object-headed) and are
 * released with object_free; a dictionary frees the objects it holds (nested dictionaries,
 * atom arrays, objects appended with dictionary_appendobject).
 */
#ifndef MAXHOST_EXT_DICTIONARY_H
#define MAXHOST_EXT_DICTIONARY_H

#include "ext.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _dictionary t_dictionary;
typedef struct _atomarray t_atomarray;

/* ---- atom arrays ---- */
t_atomarray *atomarray_new(long ac, t_atom *av);
t_max_err atomarray_setatoms(t_atomarray *x, long ac, t_atom *av);
/* The array's own atoms, not a copy. */
t_max_err atomarray_getatoms(t_atomarray *x, long *ac, t_atom **av);
/* A copy of the atoms for the caller to sysmem_freeptr. */
t_max_err atomarray_copyatoms(t_atomarray *x, long *ac, t_atom **av);
t_atom_long atomarray_getsize(t_atomarray *x);
t_max_err atomarray_getindex(t_atomarray *x, long index, t_atom *av);
void atomarray_appendatom(t_atomarray *x, t_atom *a);
void atomarray_appendatoms(t_atomarray *x, long ac, t_atom *av);
void atomarray_clear(t_atomarray *x);

/* 1 when the atom holds an atom array, else 0 (a dictionary is no atom array). */
long atomisatomarray(t_atom *a);
long atomisdictionary(t_atom *a);

/* ---- dictionaries ---- */
t_dictionary *dictionary_new(void);
t_max_err dictionary_appendlong(t_dictionary *d, t_symbol *key, t_atom_long value);
t_max_err dictionary_appendfloat(t_dictionary *d, t_symbol *key, double value);
t_max_err dictionary_appendsym(t_dictionary *d, t_symbol *key, t_symbol *value);
t_max_err dictionary_appendatom(t_dictionary *d, t_symbol *key, t_atom *value);
t_max_err dictionary_appendstring(t_dictionary *d, t_symbol *key, const char *value);
/* Several atoms are kept as an atom array; one atom as that atom. */
t_max_err dictionary_appendatoms(t_dictionary *d, t_symbol *key, long argc, t_atom *argv);
/* Takes ownership of the array / dictionary / object. */
t_max_err dictionary_appendatomarray(t_dictionary *d, t_symbol *key, t_object *value);
t_max_err dictionary_appenddictionary(t_dictionary *d, t_symbol *key, t_object *value);
t_max_err dictionary_appendobject(t_dictionary *d, t_symbol *key, t_object *value);

t_max_err dictionary_getlong(const t_dictionary *d, t_symbol *key, t_atom_long *value);
t_max_err dictionary_getfloat(const t_dictionary *d, t_symbol *key, double *value);
t_max_err dictionary_getsym(const t_dictionary *d, t_symbol *key, t_symbol **value);
/* The entry as one atom: an atom array, dictionary or object entry comes as an object atom. */
t_max_err dictionary_getatom(const t_dictionary *d, t_symbol *key, t_atom *value);
/* The entry's atoms, owned by the dictionary. */
t_max_err dictionary_getatoms(const t_dictionary *d, t_symbol *key, long *argc, t_atom **argv);
t_max_err dictionary_getatomarray(const t_dictionary *d, t_symbol *key, t_object **value);
t_max_err dictionary_getdictionary(const t_dictionary *d, t_symbol *key, t_object **value);
t_max_err dictionary_getobject(const t_dictionary *d, t_symbol *key, t_object **value);

long dictionary_hasentry(const t_dictionary *d, t_symbol *key);
t_atom_long dictionary_getentrycount(const t_dictionary *d);
/* Keys in insertion order; release with dictionary_freekeys. */
t_max_err dictionary_getkeys(const t_dictionary *d, long *numkeys, t_symbol ***keys);
t_max_err dictionary_getkeys_ordered(const t_dictionary *d, long *numkeys, t_symbol ***keys);
void dictionary_freekeys(t_dictionary *d, long numkeys, t_symbol **keys);
t_max_err dictionary_deleteentry(t_dictionary *d, t_symbol *key);
t_max_err dictionary_clear(t_dictionary *d);

/* The box dictionary among creation arguments: the last object atom that is a dictionary. */
t_dictionary *object_dictionaryarg(long ac, t_atom *av);
/* Reports, on the object, keys that name none of its attributes (box keys excepted). */
t_max_err attr_dictionary_check(void *x, t_dictionary *d);
/* Sets every attribute named by a key to the entry's value (box keys excepted). */
t_max_err attr_dictionary_process(void *x, t_dictionary *d);

#ifdef __cplusplus
}
#endif

#endif
