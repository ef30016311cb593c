/*
 * Host interface: symbol objects, a host object carrying one symbol, user flags and a pointer,
 * made to sit in linklists and hashtabs; released with object_free.
 */
/* symbol objects: src/data/symbol_object.cpp */
#ifndef MAXHOST_EXT_SYMOBJECT_H
#define MAXHOST_EXT_SYMOBJECT_H

#include "ext_prefix.h"
#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

/* The platform's fields, read and written directly by externals. */
typedef struct _symobject {
    t_object obj;
    t_symbol *sym;
    long flags;
    void *thing;
} t_symobject;

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif
#endif

BEGIN_USING_C_LINKAGE

/* SYM in sym, flags 0, thing NULL; NULL when memory runs out. */
void *symobject_new(t_symbol *sym);
/* For linklist_findfirst: A is a symbol object of the list, B the symbol looked for; 1 when
 * A carries B. */
long symobject_linklist_match(void *a, void *b);

END_USING_C_LINKAGE

#endif
