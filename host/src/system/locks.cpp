// Locks for externals: systhread mutexes (normal, error-checking, recursive), the conditions
// that wait on them, read-write locks, and critical regions (re-entrant, as Max's are: a thread
// may enter a region it is in), with one global region for a NULL argument. Real locks: other
// threads wait.
#include "ext.h"
#include "ext_critical.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <thread>

namespace {

struct Lock {
    long kind; // e_max_systhread_mutex_flags
    std::mutex plain;
    std::recursive_mutex recursive;
    std::atomic<std::thread::id> owner{};

    bool lock() {
        if (kind & SYSTHREAD_MUTEX_RECURSIVE) {
            recursive.lock();
            return true;
        }
        // An error-checking mutex refuses a second lock by its owner instead of deadlocking.
        if ((kind & SYSTHREAD_MUTEX_ERRORCHECK) && owner.load() == std::this_thread::get_id())
            return false;
        plain.lock();
        owner.store(std::this_thread::get_id());
        return true;
    }
    bool tryLock() {
        if (kind & SYSTHREAD_MUTEX_RECURSIVE)
            return recursive.try_lock();
        if (!plain.try_lock())
            return false;
        owner.store(std::this_thread::get_id());
        return true;
    }
    // Unlocking what the caller does not hold is refused for an error-checking mutex; for the
    // others it is the caller's fault as in Max, and undefined there too.
    bool unlock() {
        if (kind & SYSTHREAD_MUTEX_RECURSIVE) {
            recursive.unlock();
            return true;
        }
        if ((kind & SYSTHREAD_MUTEX_ERRORCHECK) && owner.load() != std::this_thread::get_id())
            return false;
        owner.store(std::thread::id());
        plain.unlock();
        return true;
    }
};

// What a condition waits with: the mutex's own lock and unlock, which keep its owner.
struct Waiting {
    Lock &l;
    void lock() { l.lock(); }
    void unlock() { l.unlock(); }
};

struct Condition {
    std::condition_variable_any cv;
};

// The spin time is a hint the platform takes; the standard library decides how it waits, so
// the value is kept and answered, and changes nothing.
struct ReadWriteLock {
    std::shared_mutex m;
    double spintime = 0.;
};

Lock *newLock(long kind) {
    return new (std::nothrow) Lock{kind, {}, {}, {}};
}

Lock &globalRegion() {
    static Lock *region = newLock(SYSTHREAD_MUTEX_RECURSIVE); // never freed: used to the end
    return *region;
}

Lock *asLock(void *p) {
    return static_cast<Lock *>(p);
}
Lock &region(t_critical x) {
    return x ? *reinterpret_cast<Lock *>(x) : globalRegion();
}

} // namespace

extern "C" {

long systhread_mutex_new(t_systhread_mutex *pmutex, long flags) {
    if (!pmutex)
        return MAX_ERR_INVALID_PTR;
    *pmutex = newLock(flags);
    return *pmutex ? MAX_ERR_NONE : MAX_ERR_OUT_OF_MEM;
}

long systhread_mutex_newlock(t_systhread_mutex *pmutex, long flags) {
    const long err = systhread_mutex_new(pmutex, flags);
    if (err == MAX_ERR_NONE)
        asLock(*pmutex)->lock();
    return err;
}

long systhread_mutex_free(t_systhread_mutex pmutex) {
    if (!pmutex)
        return MAX_ERR_INVALID_PTR;
    delete asLock(pmutex);
    return MAX_ERR_NONE;
}

long systhread_mutex_lock(t_systhread_mutex pmutex) {
    if (!pmutex)
        return MAX_ERR_INVALID_PTR;
    return asLock(pmutex)->lock() ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

long systhread_mutex_unlock(t_systhread_mutex pmutex) {
    if (!pmutex)
        return MAX_ERR_INVALID_PTR;
    return asLock(pmutex)->unlock() ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

long systhread_mutex_trylock(t_systhread_mutex pmutex) {
    if (!pmutex)
        return MAX_ERR_INVALID_PTR;
    return asLock(pmutex)->tryLock() ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

long systhread_cond_new(t_systhread_cond *pcond, long flags) {
    (void)flags; // the platform defines none
    if (!pcond)
        return MAX_ERR_INVALID_PTR;
    *pcond = new (std::nothrow) Condition;
    return *pcond ? MAX_ERR_NONE : MAX_ERR_OUT_OF_MEM;
}

long systhread_cond_free(t_systhread_cond pcond) {
    if (!pcond)
        return MAX_ERR_INVALID_PTR;
    delete static_cast<Condition *>(pcond);
    return MAX_ERR_NONE;
}

// The caller holds the mutex; it is let go while waiting and held again on return. An
// error-checking mutex the caller does not hold is refused rather than waited on. A wait may
// end without a signal, as the platform's may: the caller checks its condition in a loop.
long systhread_cond_wait(t_systhread_cond pcond, t_systhread_mutex pmutex) {
    if (!pcond || !pmutex)
        return MAX_ERR_INVALID_PTR;
    Lock &l = *asLock(pmutex);
    if ((l.kind & SYSTHREAD_MUTEX_ERRORCHECK) && l.owner.load() != std::this_thread::get_id())
        return MAX_ERR_GENERIC;
    Waiting w{l};
    static_cast<Condition *>(pcond)->cv.wait(w);
    return MAX_ERR_NONE;
}

long systhread_cond_signal(t_systhread_cond pcond) {
    if (!pcond)
        return MAX_ERR_INVALID_PTR;
    static_cast<Condition *>(pcond)->cv.notify_one();
    return MAX_ERR_NONE;
}

long systhread_cond_broadcast(t_systhread_cond pcond) {
    if (!pcond)
        return MAX_ERR_INVALID_PTR;
    static_cast<Condition *>(pcond)->cv.notify_all();
    return MAX_ERR_NONE;
}

// SYSTHREAD_RWLOCK_LITE asks for a lighter lock: this one is light already.
t_max_err systhread_rwlock_new(t_systhread_rwlock *rwlock, long flags) {
    (void)flags;
    if (!rwlock)
        return MAX_ERR_INVALID_PTR;
    *rwlock = new (std::nothrow) ReadWriteLock;
    return *rwlock ? MAX_ERR_NONE : MAX_ERR_OUT_OF_MEM;
}

t_max_err systhread_rwlock_free(t_systhread_rwlock rwlock) {
    if (!rwlock)
        return MAX_ERR_INVALID_PTR;
    delete static_cast<ReadWriteLock *>(rwlock);
    return MAX_ERR_NONE;
}

#define MAXHOST_RWLOCK_CALL(rwlock, call)                                                          \
    do {                                                                                           \
        if (!(rwlock))                                                                             \
            return MAX_ERR_INVALID_PTR;                                                            \
        static_cast<ReadWriteLock *>(rwlock)->m.call();                                            \
        return MAX_ERR_NONE;                                                                       \
    } while (0)

t_max_err systhread_rwlock_rdlock(t_systhread_rwlock rwlock) {
    MAXHOST_RWLOCK_CALL(rwlock, lock_shared);
}
t_max_err systhread_rwlock_rdunlock(t_systhread_rwlock rwlock) {
    MAXHOST_RWLOCK_CALL(rwlock, unlock_shared);
}
t_max_err systhread_rwlock_wrlock(t_systhread_rwlock rwlock) {
    MAXHOST_RWLOCK_CALL(rwlock, lock);
}
t_max_err systhread_rwlock_wrunlock(t_systhread_rwlock rwlock) {
    MAXHOST_RWLOCK_CALL(rwlock, unlock);
}

// MAX_ERR_GENERIC when the lock is taken the other way (or by a writer).
t_max_err systhread_rwlock_tryrdlock(t_systhread_rwlock rwlock) {
    if (!rwlock)
        return MAX_ERR_INVALID_PTR;
    return static_cast<ReadWriteLock *>(rwlock)->m.try_lock_shared() ? MAX_ERR_NONE
                                                                     : MAX_ERR_GENERIC;
}
t_max_err systhread_rwlock_trywrlock(t_systhread_rwlock rwlock) {
    if (!rwlock)
        return MAX_ERR_INVALID_PTR;
    return static_cast<ReadWriteLock *>(rwlock)->m.try_lock() ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err systhread_rwlock_setspintime(t_systhread_rwlock rwlock, double spintime_ms) {
    if (!rwlock)
        return MAX_ERR_INVALID_PTR;
    static_cast<ReadWriteLock *>(rwlock)->spintime = spintime_ms;
    return MAX_ERR_NONE;
}
t_max_err systhread_rwlock_getspintime(t_systhread_rwlock rwlock, double *spintime_ms) {
    if (!rwlock || !spintime_ms)
        return MAX_ERR_INVALID_PTR;
    *spintime_ms = static_cast<ReadWriteLock *>(rwlock)->spintime;
    return MAX_ERR_NONE;
}

// A region that cannot be made is reported; *x then stays NULL, which is the global region.
void critical_new(t_critical *x) {
    if (!x)
        return;
    *x = reinterpret_cast<t_critical>(newLock(SYSTHREAD_MUTEX_RECURSIVE));
    if (!*x)
        object_error(nullptr, "critical_new: out of memory, the global region stands in");
}

void critical_enter(t_critical x) {
    region(x).lock();
}
void critical_exit(t_critical x) {
    region(x).unlock();
}
short critical_tryenter(t_critical x) {
    return region(x).tryLock() ? 0 : 1;
}

void critical_free(t_critical x) {
    if (x)
        delete reinterpret_cast<Lock *>(x);
}

} // extern "C"
