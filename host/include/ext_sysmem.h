/*
 * Host interface: memory blocks that the host and externals hand each other.
 */
#ifndef MAXHOST_EXT_SYSMEM_H
#define MAXHOST_EXT_SYSMEM_H

#include "ext_prefix.h"

BEGIN_USING_C_LINKAGE

t_ptr sysmem_newptr(t_ptr_size size);
t_ptr sysmem_newptrclear(t_ptr_size size);
t_ptr sysmem_resizeptr(void *ptr, t_ptr_size newsize);
void sysmem_freeptr(void *ptr);

END_USING_C_LINKAGE

#endif
