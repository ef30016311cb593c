/*
 * Host interface: quick maps, a pair of hash tables mapping two kinds of key to each other so
 * either finds the other. Keys are pointers, taken as symbols by the tables; nothing they point
 * to is freed with the map. Released with object_free.
 */
/* quick maps: src/data/quickmap.cpp */
#ifndef MAXHOST_EXT_QUICKMAP_H
#define MAXHOST_EXT_QUICKMAP_H

#include "ext_prefix.h"
#include "ext_mess.h"
#include "ext_hashtab.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

/* The platform's fields: one table from first keys to second, one back. */
typedef struct _quickmap {
    t_object m_obj;
    t_hashtab *m_p1key;
    t_hashtab *m_p2key;
} t_quickmap;

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif
#endif

BEGIN_USING_C_LINKAGE

void *quickmap_new(void);
/* Maps P1 and P2 to each other; a pair either was in before is dropped, so each key has one. */
void quickmap_add(t_quickmap *x, void *p1, void *p2);
/* Drops the pair, only where P1 and P2 are mapped to each other. */
void quickmap_drop(t_quickmap *x, void *p1, void *p2);
/* MAX_ERR_NONE and the other key in *P2, or MAX_ERR_GENERIC and NULL. */
long quickmap_lookup_key1(t_quickmap *x, void *p1, void **p2);
long quickmap_lookup_key2(t_quickmap *x, void *p1, void **p2);
void quickmap_readonly(t_quickmap *x, long way);

END_USING_C_LINKAGE

#endif
