// Locks for externals: systhread mutexes (normal, error-checking, recursive) and critical
// regions (re-entrant, as Max's are: a thread may enter a region it is in), with one global
// region for a NULL argument. Real locks: other threads wait.
#include "ext.h"
#include "ext_critical.h"

#include <atomic>
#include <mutex>
#include <new>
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
