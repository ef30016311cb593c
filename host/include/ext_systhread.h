/*
 * Host interface: threads.
 */
#ifndef MAXHOST_EXT_SYSTHREAD_H
#define MAXHOST_EXT_SYSTHREAD_H

#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

/* ---- threads ----
 * Real system threads. The host plays Max with its scheduler in the timer thread: code run by
 * a clock or a scheduled call is in the timer thread, script commands, qelems and deferred
 * calls in the main thread, and a thread made here in neither. Priority is left to the
 * system; a stack size of 0 is the system's default. */
/* threads: src/system/systhreads.cpp; systhread_ismainthread, systhread_istimerthread:
 * src/time/thread_roles.cpp */
#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef void *t_systhread;
typedef void *t_systhread_mutex;

typedef enum {
    SYSTHREAD_MUTEX_NORMAL = 0x0,
    SYSTHREAD_MUTEX_ERRORCHECK = 0x1, /* locking twice, or unlocking another's, is refused */
    SYSTHREAD_MUTEX_RECURSIVE = 0x2   /* its owner may lock it again */
} e_max_systhread_mutex_flags;
#endif

long systhread_create(method entryproc, void *arg, long stacksize, long priority, long flags,
                      t_systhread *thread);
void systhread_sleep(long milliseconds);
/* Ends the calling thread (one made by systhread_create); status is what systhread_join
 * hands back. */
void systhread_exit(long status);
long systhread_join(t_systhread thread, unsigned int *retval);
long systhread_detach(t_systhread thread);
t_systhread systhread_self(void);
long systhread_equal(t_systhread thread1, t_systhread thread2);
short systhread_ismainthread(void);
short systhread_istimerthread(void);
/* True inside perform routines, while a vector's chain runs; false elsewhere, also in dsp64
 * methods, which the main thread calls when the chain is compiled. */
short systhread_isaudiothread(void);
/* Makes the calling thread's processor treat denormal numbers as zero (flush to zero and
 * denormals are zero, where the processor has them). The host calls it before running the
 * chain, as the platform does for its audio thread. */
void systhread_eliminatedenormals(void);

/* ---- mutexes: real locks; each call answers 0 when it did what it says ---- */
/* mutexes: src/system/locks.cpp */
long systhread_mutex_new(t_systhread_mutex *pmutex, long flags);
/* A new mutex, already locked by the caller. */
long systhread_mutex_newlock(t_systhread_mutex *pmutex, long flags);
long systhread_mutex_free(t_systhread_mutex pmutex);
long systhread_mutex_lock(t_systhread_mutex pmutex);
long systhread_mutex_unlock(t_systhread_mutex pmutex);
/* Non-zero when another thread holds it. */
long systhread_mutex_trylock(t_systhread_mutex pmutex);

END_USING_C_LINKAGE

#endif
