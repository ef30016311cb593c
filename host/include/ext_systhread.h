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
typedef void *t_systhread_cond;
typedef void *t_systhread_rwlock;
typedef void *t_systhread_key;

typedef enum {
    SYSTHREAD_MUTEX_NORMAL = 0x0,
    SYSTHREAD_MUTEX_ERRORCHECK = 0x1, /* locking twice, or unlocking another's, is refused */
    SYSTHREAD_MUTEX_RECURSIVE = 0x2   /* its owner may lock it again */
} e_max_systhread_mutex_flags;

typedef enum {
    SYSTHREAD_RWLOCK_NORMAL = 0x0,
    SYSTHREAD_RWLOCK_LITE = 0x1 /* a lighter lock: the same one here */
} e_max_systhread_rwlock_flags;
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
/* Priorities from -32 (lowest) through 0 (the default) to 32 (highest), carried by the
 * system's scheduling policies (src/system/thread_priority.cpp); above 0 needs the privilege
 * to run in real time, and a refused change is said on the console. A NULL thread is the
 * calling one. */
void systhread_setpriority(t_systhread thread, int priority);
int systhread_getpriority(t_systhread thread);
short systhread_ismainthread(void);
short systhread_istimerthread(void);
/* True inside perform routines, while a vector's chain runs; false elsewhere, also in dsp64
 * methods, which the main thread calls when the chain is compiled. */
short systhread_isaudiothread(void);
/* Makes the calling thread's processor treat denormal numbers as zero (flush to zero and
 * denormals are zero, where the processor has them). The host calls it before running the
 * chain, as the platform does for its audio thread. */
void systhread_eliminatedenormals(void);
/* Names the calling thread for debuggers (the system keeps its first 15 characters). */
void systhread_set_name(const char *name);
/* The high end of the calling thread's stack (where it begins), or NULL. */
char *systhread_getstackbase(void);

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

/* ---- conditions and read-write locks: src/system/locks.cpp ----
 * A condition waits holding a mutex of these (let go while waiting); a wait may end without a
 * signal, so the caller checks in a loop. A read-write lock lets many readers or one writer in;
 * its spin time is kept and changes nothing. */
long systhread_cond_new(t_systhread_cond *pcond, long flags);
long systhread_cond_free(t_systhread_cond pcond);
long systhread_cond_wait(t_systhread_cond pcond, t_systhread_mutex pmutex);
long systhread_cond_signal(t_systhread_cond pcond);
long systhread_cond_broadcast(t_systhread_cond pcond);
t_max_err systhread_rwlock_new(t_systhread_rwlock *rwlock, long flags);
t_max_err systhread_rwlock_free(t_systhread_rwlock rwlock);
t_max_err systhread_rwlock_rdlock(t_systhread_rwlock rwlock);
t_max_err systhread_rwlock_tryrdlock(t_systhread_rwlock rwlock);
t_max_err systhread_rwlock_rdunlock(t_systhread_rwlock rwlock);
t_max_err systhread_rwlock_wrlock(t_systhread_rwlock rwlock);
t_max_err systhread_rwlock_trywrlock(t_systhread_rwlock rwlock);
t_max_err systhread_rwlock_wrunlock(t_systhread_rwlock rwlock);
t_max_err systhread_rwlock_setspintime(t_systhread_rwlock rwlock, double spintime_ms);
t_max_err systhread_rwlock_getspintime(t_systhread_rwlock rwlock, double *spintime_ms);

/* ---- thread keys: src/system/thread_keys.cpp ----
 * Each thread's own value under a key; at a thread's end the key's destructor runs on its value
 * when that is not NULL. */
long systhread_key_create(t_systhread_key *key, void (*destructor)(void *));
long systhread_key_delete(t_systhread_key key);
void *systhread_getspecific(t_systhread_key key);
long systhread_setspecific(t_systhread_key key, const void *value);

END_USING_C_LINKAGE

#endif
