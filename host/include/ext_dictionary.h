/*
 * Host interface: dictionaries.
 *
 * A dictionary keeps its entries in the order they were appended; appending under a key that
 * exists replaces that entry's value in place. A dictionary is a host object (t_object-headed),
 * released with object_free; it frees the objects it holds (nested dictionaries,
 * atom arrays, objects appended with dictionary_appendobject).
 */
#ifndef MAXHOST_EXT_DICTIONARY_H
#define MAXHOST_EXT_DICTIONARY_H

#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _dictionary t_dictionary;

/* What dictionary_funall hands its function for each entry (read it with
 * dictionary_entry_getkey and dictionary_entry_getvalue). */
typedef struct _dictionary_entry {
    t_object e_obj;
    t_symbol *e_key;
    t_atom e_value;
    long e_flags;
} t_dictionary_entry;
#endif

BEGIN_USING_C_LINKAGE

/* ---- dictionaries ---- */
/* dictionaries: src/dictionaries/dictionary.cpp (new, deleteentry, chuckentry, clear); the
 * append calls:
 * src/dictionaries/dictionary_append.cpp; the get calls and counts:
 * src/dictionaries/dictionary_get.cpp; keys: src/dictionaries/dictionary_keys.cpp; clones:
 * src/dictionaries/dictionary_clone.cpp */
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

t_max_err dictionary_getlong(C74_CONST t_dictionary *d, t_symbol *key, t_atom_long *value);
t_max_err dictionary_getfloat(C74_CONST t_dictionary *d, t_symbol *key, double *value);
t_max_err dictionary_getsym(C74_CONST t_dictionary *d, t_symbol *key, t_symbol **value);
/* The entry as one atom: an atom array, dictionary or object entry comes as an object atom. */
t_max_err dictionary_getatom(C74_CONST t_dictionary *d, t_symbol *key, t_atom *value);
/* The entry's atoms, owned by the dictionary. */
t_max_err dictionary_getatoms(C74_CONST t_dictionary *d, t_symbol *key, long *argc, t_atom **argv);
t_max_err dictionary_getatomarray(C74_CONST t_dictionary *d, t_symbol *key, t_object **value);
t_max_err dictionary_getdictionary(C74_CONST t_dictionary *d, t_symbol *key, t_object **value);
t_max_err dictionary_getobject(C74_CONST t_dictionary *d, t_symbol *key, t_object **value);

long dictionary_hasentry(C74_CONST t_dictionary *d, t_symbol *key);
t_atom_long dictionary_getentrycount(C74_CONST t_dictionary *d);
/* Keys in insertion order; release with dictionary_freekeys. */
t_max_err dictionary_getkeys(C74_CONST t_dictionary *d, long *numkeys, t_symbol ***keys);
t_max_err dictionary_getkeys_ordered(C74_CONST t_dictionary *d, long *numkeys, t_symbol ***keys);
void dictionary_freekeys(t_dictionary *d, long numkeys, t_symbol **keys);
t_max_err dictionary_deleteentry(t_dictionary *d, t_symbol *key);
/* Takes the entry out without freeing what it held, which is the caller's then. */
t_max_err dictionary_chuckentry(t_dictionary *d, t_symbol *key);
t_max_err dictionary_clear(t_dictionary *d);

/* A deep copy (the caller frees it); clone_to_existing replaces dc's entries with copies of
 * d's, and leaves dc as it was when the copy cannot be made. */
t_dictionary *dictionary_clone(t_dictionary *d);
t_max_err dictionary_clone_to_existing(const t_dictionary *d, t_dictionary *dc);

/* ---- copies of entries, defaults, kinds of entry ---- */
/* src/dictionaries/dictionary_copy.cpp */
/* Copies of d's entries into dc, replacing dc's under the same keys: all of them; merged,
 * where both hold a dictionary under a key; only those whose keys dc has. A failure stops the
 * copy (what was copied stays). */
t_max_err dictionary_copy_to_existing(const t_dictionary *d, t_dictionary *dc);
t_max_err dictionary_merge_to_existing(const t_dictionary *d, t_dictionary *dc);
t_max_err dictionary_copy_nonunique_to_existing(const t_dictionary *d, t_dictionary *dc);
/* The entries of copyfrom whose keys d lacks, into d. */
t_max_err dictionary_copyunique(t_dictionary *d, t_dictionary *copyfrom);
/* The entries of the keys named (a NULL-ended array). */
t_max_err dictionary_copyentries(t_dictionary *src, t_dictionary *dst, t_symbol **keys);
/* The entry's atoms in a new block freed with sysmem_freeptr. */
t_max_err dictionary_copyatoms(C74_CONST t_dictionary *d, t_symbol *key, long *argc, t_atom **argv);
long dictionary_entryisatomarray(C74_CONST t_dictionary *d, t_symbol *key);
long dictionary_entryisdictionary(C74_CONST t_dictionary *d, t_symbol *key);
/* The entry's value when it is one atom of a kind that converts, else def. */
t_max_err dictionary_getdeflong(const t_dictionary *d, t_symbol *key, t_atom_long *value,
                                t_atom_long def);
t_max_err dictionary_getdeffloat(const t_dictionary *d, t_symbol *key, double *value, double def);
t_max_err dictionary_getdefsym(const t_dictionary *d, t_symbol *key, t_symbol **value,
                               t_symbol *def);
t_max_err dictionary_getdefatom(const t_dictionary *d, t_symbol *key, t_atom *value, t_atom *def);

/* ---- entries by function, transactions ---- */
/* src/dictionaries/dictionary_entries.cpp */
/* fun(t_dictionary_entry *entry, arg) for each entry in order; fun may change d. */
void dictionary_funall(t_dictionary *d, method fun, void *arg);
t_symbol *dictionary_entry_getkey(t_dictionary_entry *x);
void dictionary_entry_getvalue(t_dictionary_entry *x, t_atom *value);
/* The entry's atoms into *argv as atom_alloc_array gives them (freed by the caller when new). */
void dictionary_entry_getvalues(t_dictionary_entry *x, long *argc, t_atom **argv);
/* A lock one thread holds across several calls (others wait in _lock); only it unlocks. */
long dictionary_transaction_lock(t_dictionary *d);
long dictionary_transaction_unlock(t_dictionary *d);

/* ---- text, paths of keys, files ---- */
/* strings, getatoms_ext, sprintf: src/dictionaries/dictionary_strings.cpp; get_ex:
 * src/dictionaries/dictionary_paths.cpp; read, write, dump: src/dictionaries/dictionary_files.cpp */
/* A t_string entry; getstring also reads a symbol entry (appendstring keeps text as one). */
long dictionary_entryisstring(C74_CONST t_dictionary *d, t_symbol *key);
t_max_err dictionary_getstring(C74_CONST t_dictionary *d, t_symbol *key, const char **value);
t_max_err dictionary_getdefstring(const t_dictionary *d, t_symbol *key, const char **value,
                                  char *def);
t_max_err dictionary_getatoms_ext(const t_dictionary *d, t_symbol *key, long stringstosymbols,
                                  long *argc, t_atom **argv);
/* A new dictionary from "@key value... @key value..." after printf formatting. */
t_dictionary *dictionary_sprintf(C74_CONST char *fmt, ...);
/* The atoms at a path of keys through nested dictionaries, "a::b::c"; errstr, when given,
 * receives at most 64 bytes saying what failed. */
t_max_err dictionary_get_ex(t_dictionary *d, t_symbol *key, long *ac, t_atom **av, char *errstr);
/* JSON files; dictionary_read makes *d, which the caller frees. */
t_max_err dictionary_read(const char *filename, short path, t_dictionary **d);
t_max_err dictionary_write(t_dictionary *d, const char *filename, short path);
/* Posts one line per entry (nested dictionaries unrolled with recurse); console: to stderr. */
t_max_err dictionary_dump(t_dictionary *d, long recurse, long console);

/* ---- objects and defaults ---- */
/* src/dictionaries/dictionary_object_values.cpp */
/* An object's attribute stored under key, and set back from the entry. */
t_max_err dictionary_appendattribute(t_dictionary *d, t_symbol *key, t_symbol *attrname,
                                     t_object *obj);
t_max_err dictionary_getattribute(const t_dictionary *d, t_symbol *key, t_symbol *attrname,
                                  t_object *obj);
/* A binbuf, owned from then on. */
t_max_err dictionary_appendbinbuf(t_dictionary *d, t_symbol *key, void *value);
/* With OBJ_FLAG_REF or OBJ_FLAG_DATA the object is pointed at, never freed; else owned. */
t_max_err dictionary_appendobject_flags(t_dictionary *d, t_symbol *key, t_object *value,
                                        long flags);
/* The entry's atoms, or def's (an atom, or an atom holding an atom array) without the key;
 * copydefatoms copies them into a block freed with sysmem_freeptr. */
t_max_err dictionary_getdefatoms(t_dictionary *d, t_symbol *key, long *argc, t_atom **argv,
                                 t_atom *def);
t_max_err dictionary_copydefatoms(t_dictionary *d, t_symbol *key, long *argc, t_atom **argv,
                                  t_atom *def);

END_USING_C_LINKAGE

#endif
