/*
 * Host interface: C linkage brackets and offset helpers used by the other headers and by
 * externals written in C++.
 */
#ifndef MAXHOST_EXT_PREFIX_H
#define MAXHOST_EXT_PREFIX_H

#include <stddef.h>

#include "ext_common.h"
#include "max_types.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

#ifdef __cplusplus
#define BEGIN_USING_C_LINKAGE extern "C" {
#define END_USING_C_LINKAGE }
#else
#define BEGIN_USING_C_LINKAGE
#define END_USING_C_LINKAGE
#endif

/* Byte offset of a field in an object's record, as attribute declarations give it. */
#define calcoffset(type, field) offsetof(type, field)
#define structmembersize(type, field) (sizeof(((type *)0)->field))

#define C74_PRAGMA_STRUCT_PACKPUSH 0
#define C74_PRAGMA_STRUCT_PACK 0
#define C74_STRUCT_PACK_SIZE 4

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

#endif
