/*
 * Host interface: memory blocks that the host and externals hand each other.
 */
/* sysmem_newptr, _newptrclear, _resizeptr, _freeptr: src/system/memory.cpp; the rest:
 * src/system/memory_handles.cpp */
#ifndef MAXHOST_EXT_SYSMEM_H
#define MAXHOST_EXT_SYSMEM_H

#include "ext_prefix.h"

BEGIN_USING_C_LINKAGE

t_ptr sysmem_newptr(t_ptr_size size);
t_ptr sysmem_newptrclear(t_ptr_size size);
t_ptr sysmem_resizeptr(void *ptr, t_ptr_size newsize);
/* Zero bytes where the block grows. */
t_ptr sysmem_resizeptrclear(void *ptr, t_ptr_size newsize);
/* The bytes the block holds: at least what was asked for. */
t_ptr_size sysmem_ptrsize(void *ptr);
void sysmem_freeptr(void *ptr);
void sysmem_copyptr(const void *src, void *dst, t_ptr_size bytes);

/* Handles: the address of a pointer to a block; resizing may move the block, never the handle. */
t_handle sysmem_newhandle(t_ptr_size size);
t_handle sysmem_newhandleclear(t_ptr_size size);
t_max_err sysmem_resizehandle(t_handle handle, t_ptr_size newsize);
t_ptr_size sysmem_handlesize(t_handle handle);
void sysmem_freehandle(t_handle handle);
int sysmem_lockhandle(t_handle handle, int lock);
/* Appends size bytes from p to the handle's block. */
t_max_err sysmem_ptrandhand(void *p, t_handle h, t_ptr_size size);
/* The same bytes put before the handle's content instead. */
t_max_err sysmem_ptrbeforehand(void *p, t_handle h, t_ptr_size size);
t_max_err sysmem_nullterminatehandle(t_handle h);

END_USING_C_LINKAGE

#endif
