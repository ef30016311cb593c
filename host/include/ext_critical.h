/*
 * Host interface: critical regions. A region is re-entrant (the thread in it may enter it
 * again) and NULL names the host's global region.
 */
/* critical regions: src/system/locks.cpp */
#ifndef MAXHOST_EXT_CRITICAL_H
#define MAXHOST_EXT_CRITICAL_H

#include "ext_prefix.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
#ifdef _WIN32
typedef struct _RTL_CRITICAL_SECTION *t_critical;
#else
#include <pthread.h>
/* Only a handle here: the host keeps its own lock behind it. */
typedef pthread_mutex_t *t_critical;
#endif
#endif

BEGIN_USING_C_LINKAGE

void critical_new(t_critical *x);
void critical_enter(t_critical x);
void critical_exit(t_critical x);
void critical_free(t_critical x);
/* 0 when the region was entered, non-zero when another thread is in it. */
short critical_tryenter(t_critical x);

END_USING_C_LINKAGE

#endif
