/*
 * Host interface: named semaphores shared between processes, on POSIX sem_open. A name is one
 * component: an optional leading '/' and no other, so text from outside cannot name a path.
 */
/* named semaphores: src/system/named_semaphores.cpp */
#ifndef MAXHOST_EXT_SYSSEM_H
#define MAXHOST_EXT_SYSSEM_H

#include "ext_prefix.h"
#include "max_types.h"

BEGIN_USING_C_LINKAGE

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef void *t_syssem;
#endif

/* Makes (or opens, when it exists) the semaphore NAME with the count VALUE. */
t_max_err syssem_create(t_syssem *x, const char *name, long flags, unsigned int value);
/* Opens a semaphore made elsewhere; MAX_ERR_GENERIC when there is none of that name. */
t_max_err syssem_open(t_syssem *x, const char *name, long flags);
t_max_err syssem_close(t_syssem x);
t_max_err syssem_wait(t_syssem x);
/* MAX_ERR_GENERIC when the count is 0 (nothing waited for). */
t_max_err syssem_trywait(t_syssem x);
t_max_err syssem_post(t_syssem x);

END_USING_C_LINKAGE

#endif
