/*
 * Host interface: the registry of named dictionaries.
 */
/* registry: src/dictionaries/dictobj_registry.cpp; dictionaries from atoms or text,
 * JSON, validation and key parsing: src/dictionaries/dictobj_syntax.cpp */
#ifndef MAXHOST_EXT_DICTOBJ_H
#define MAXHOST_EXT_DICTOBJ_H

#include "ext_dictionary.h"

BEGIN_USING_C_LINKAGE

/* Registers d under *name (a fresh unique name when *name is NULL or empty, or already taken
 * by another dictionary); *name holds the name used afterwards. The registry holds a reference. */
t_dictionary *dictobj_register(t_dictionary *d, t_symbol **name);
t_max_err dictobj_unregister(t_dictionary *d);
/* The dictionary registered under name with a reference taken, or NULL. */
t_dictionary *dictobj_findregistered_retain(t_symbol *name);
t_dictionary *dictobj_findregistered_clone(t_symbol *name);
t_max_err dictobj_release(t_dictionary *d);
t_symbol *dictobj_namefromptr(t_dictionary *d);

/* A new dictionary from Max's dictionary syntax: "key : value..." pairs (or "key: value..."),
 * several values kept as an atom array, "{ ... }" a nested dictionary. The caller frees it. */
t_max_err dictobj_dictionaryfromatoms(t_dictionary **d, const long argc, const t_atom *argv);
/* The same from text read as a box's text, or from JSON text (str_is_already_json);
 * errorstring (256 bytes) says what went wrong. */
t_max_err dictobj_dictionaryfromstring(t_dictionary **d, const char *str, int str_is_already_json,
                                       char *errorstring);
/* The dictionary syntax (or JSON text) as JSON text, freed with sysmem_freeptr. */
t_max_err dictobj_jsonfromstring(long *jsonsize, char **json, const char *str);
/* 1 when the candidate has every key of the schema, with equal values where the schema's is
 * not "*". */
long dictobj_validate(const t_dictionary *schema, const t_dictionary *candidate);
/* The dictionary and key a compound key names: "a::b::c" is the key c of the dictionary b
 * inside a (made on the way with create), "c[2]" also sets *index to 2 (else -1). */
t_max_err dictobj_key_parse(t_object *x, t_dictionary *d, t_atom *akey, t_bool create,
                            t_dictionary **targetdict, t_symbol **targetkey, t_int32 *index);

/* dictionaries as atoms and out of outlets: src/dictionaries/dictobj_atoms.cpp */
/* The dictionary in dictionary syntax, into a new block or *argv resized (made with
 * sysmem_newptr), freed with sysmem_freeptr. */
t_max_err dictobj_dictionarytoatoms(const t_dictionary *d, long *argc, t_atom **argv);
/* Atoms of dictionary syntax, or of JSON text (beginning "{"); msg is not looked at. */
t_max_err dictobj_dictionaryfromatoms_extended(t_dictionary **d, const t_symbol *msg, long argc,
                                               const t_atom *argv);
/* Entry values out of an outlet: a number as int/float, a symbol as "symbol NAME", lists as
 * list or as a message, a dictionary as "dictionary NAME", an atom array as its atoms. */
void dictobj_outlet_atoms(void *out, long argc, t_atom *argv);

END_USING_C_LINKAGE

#endif
