/*
 * Host interface: hash tables from symbols to pointers, host objects freed with object_free.
 *
 * What a table holds is freed when its entry is deleted or the table freed (object_free, or
 * sysmem_freeptr with OBJ_FLAG_MEMORY) unless the entry's flags say OBJ_FLAG_REF or
 * OBJ_FLAG_DATA; the "chuck" calls take an entry out or drop the table without freeing. Keys,
 * functions applied to all and getkeys follow the order the keys were first stored in.
 */
/* hashtabs: src/data/hashtab.cpp */
#ifndef MAXHOST_EXT_HASHTAB_H
#define MAXHOST_EXT_HASHTAB_H

#include "ext_linklist.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _hashtab t_hashtab;

/* What hashtab_funall hands its function for each entry. */
typedef struct _hashtab_entry {
    t_object ob;
    t_symbol *key;
    t_object *value;
    long flags;
    struct _hashtab *parent;
} t_hashtab_entry;
#endif

BEGIN_USING_C_LINKAGE

/* slotcount is a hint only (0 for the default). */
t_hashtab *hashtab_new(long slotcount);
/* Storing under a key that is there frees the old value (as its flags say) first. */
t_max_err hashtab_store(t_hashtab *x, t_symbol *key, t_object *val);
t_max_err hashtab_storeflags(t_hashtab *x, t_symbol *key, t_object *val, long flags);
/* Numbers and symbols are kept as data. */
t_max_err hashtab_storelong(t_hashtab *x, t_symbol *key, t_atom_long val);
t_max_err hashtab_storesym(t_hashtab *x, t_symbol *key, t_symbol *val);
/* MAX_ERR_GENERIC (and *val NULL) for a key that is not there. */
t_max_err hashtab_lookup(t_hashtab *x, t_symbol *key, t_object **val);
t_max_err hashtab_lookuplong(t_hashtab *x, t_symbol *key, t_atom_long *val);
t_max_err hashtab_lookupsym(t_hashtab *x, t_symbol *key, t_symbol **val);
t_max_err hashtab_lookupflags(t_hashtab *x, t_symbol *key, t_object **val, long *flags);
/* Removes the entry, freeing its value (delete) or not (chuckkey). */
t_max_err hashtab_delete(t_hashtab *x, t_symbol *key);
t_max_err hashtab_chuckkey(t_hashtab *x, t_symbol *key);
/* Removes every entry, freeing the values. */
t_max_err hashtab_clear(t_hashtab *x);
/* Frees the table and none of its values. */
t_max_err hashtab_chuck(t_hashtab *x);
t_atom_long hashtab_getsize(t_hashtab *x);
/* The keys, in an array for the caller to sysmem_freeptr. */
t_max_err hashtab_getkeys(t_hashtab *x, long *kc, t_symbol ***kv);
/* The first value cmpfn(value, cmpdata) answers non-zero for, in *o. */
t_max_err hashtab_findfirst(t_hashtab *x, void **o, long cmpfn(void *, void *), void *cmpdata);
/* fun(t_hashtab_entry *entry, arg) for each entry; objfunall gives the value instead. */
t_max_err hashtab_funall(t_hashtab *x, method fun, void *arg);
t_max_err hashtab_objfunall(t_hashtab *x, method fun, void *arg);
t_max_err hashtab_methodall_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4,
                                void *p5, void *p6, void *p7, void *p8);
/* The flags each entry stored afterwards gets, unless stored with its own. */
void hashtab_flags(t_hashtab *x, long flags);
t_atom_long hashtab_getflags(t_hashtab *x);
t_max_err hashtab_keyflags(t_hashtab *x, t_symbol *key, long flags);
t_atom_long hashtab_getkeyflags(t_hashtab *x, t_symbol *key);
/* Stores over a value there without freeing it. */
t_max_err hashtab_store_safe(t_hashtab *x, t_symbol *key, t_object *val);
/* The table's own entry for key, good until that key goes; MAX_ERR_GENERIC when none. */
t_max_err hashtab_lookupentry(t_hashtab *x, t_symbol *key, t_hashtab_entry **entry);
/* Posts the count of entries and slots, then each key with its flags. */
void hashtab_print(t_hashtab *x);
/* Without the lock every call holds (readonly non-zero), for a table one thread uses at a time. */
void hashtab_readonly(t_hashtab *x, long readonly);
/* An entry of no table, freed with hashtab_entry_free, which leaves its value alone. */
t_hashtab_entry *hashtab_entry_new(t_symbol *key, t_object *val);
void hashtab_entry_free(t_hashtab_entry *x);

END_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#define hashtab_methodall(...)                                                                     \
    MAXHOST_CALL_WITH_8_(hashtab_methodall_imp, __VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0)
#endif

#endif
