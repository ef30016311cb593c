/*
 * Host interface: named shared memory between processes, on POSIX shm_open and mmap. A name is
 * one component: an optional leading '/' and no other, so text from outside cannot name a path.
 */
/* shared memory: src/system/shared_memory.cpp */
#ifndef MAXHOST_EXT_SYSSHMEM_H
#define MAXHOST_EXT_SYSSHMEM_H

#include "ext_prefix.h"
#include "max_types.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef void *t_sysshmem;

enum t_sysshmem_flag { SYSSHMEM_FLAGS_READONLY = 0x00000001 };
#endif

/* Makes the block NAME of SIZE bytes (zeroed); MAX_ERR_GENERIC when one of that name exists. */
t_max_err sysshmem_alloc(t_sysshmem *x, const char *name, long size, long flags);
/* Maps a block made elsewhere, read-only with SYSSHMEM_FLAGS_READONLY. */
t_max_err sysshmem_open(t_sysshmem *x, const char *name, long flags);
/* Unmaps; the maker's close also removes the name. The handle is gone afterwards. */
t_max_err sysshmem_close(t_sysshmem x);
unsigned long sysshmem_getsize(t_sysshmem x);
void *sysshmem_getptr(t_sysshmem x);

END_USING_C_LINKAGE

#endif
