/*
 * Host interface: string objects, a host object holding one C string that grows as text is
 * appended, released with object_free.
 */
/* string objects: src/data/string_object.cpp */
#ifndef MAXHOST_EXT_OBSTRING_H
#define MAXHOST_EXT_OBSTRING_H

#include "ext_prefix.h"
#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

/* The platform's fields: s_text is one sysmem block of s_size bytes, always terminated. */
typedef struct _string {
    t_object s_obj;
    char *s_text;
    long s_size;
} t_string;

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif
#endif

/* A copy of PSZ (NULL makes an empty string); NULL when memory runs out. */
t_string *string_new(const char *psz);
/* The object's own text, valid until the string changes. */
const char *string_getptr(t_string *x);
/* Room for NUMBYTES bytes in all, the terminator included; never less than the text needs. */
void string_reserve(t_string *x, long numbytes);
void string_append(t_string *x, const char *s);
/* Removes NUMCHARS bytes from the end; more than the text holds leaves it empty. */
void string_chop(t_string *x, long numchars);

END_USING_C_LINKAGE

#endif
