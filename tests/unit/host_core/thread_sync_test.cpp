// Conditions, read-write locks and thread keys, between real threads.
#include "ext.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <thread>

namespace {

struct Handoff {
    t_systhread_mutex mutex = nullptr;
    t_systhread_cond cond = nullptr;
    int value = 0;
};

// A waiter wakes for the value another thread sets under the mutex; each kind of mutex waits.
TEST(ThreadSync, AConditionHandsAValueOverUnderEveryKindOfMutex) {
    for (long kind :
         {SYSTHREAD_MUTEX_NORMAL, SYSTHREAD_MUTEX_ERRORCHECK, SYSTHREAD_MUTEX_RECURSIVE}) {
        SCOPED_TRACE(kind);
        Handoff h;
        ASSERT_EQ(systhread_mutex_new(&h.mutex, kind), MAX_ERR_NONE);
        ASSERT_EQ(systhread_cond_new(&h.cond, 0), MAX_ERR_NONE);
        std::thread setter([&h] {
            systhread_mutex_lock(h.mutex);
            h.value = 42;
            systhread_cond_signal(h.cond);
            systhread_mutex_unlock(h.mutex);
        });
        systhread_mutex_lock(h.mutex);
        while (h.value == 0)
            EXPECT_EQ(systhread_cond_wait(h.cond, h.mutex), MAX_ERR_NONE);
        EXPECT_EQ(h.value, 42);
        // The waiter holds the mutex again: an error-checking one refuses a second lock.
        if (kind == SYSTHREAD_MUTEX_ERRORCHECK) {
            EXPECT_NE(systhread_mutex_lock(h.mutex), MAX_ERR_NONE);
        }
        systhread_mutex_unlock(h.mutex);
        setter.join();
        systhread_cond_free(h.cond);
        systhread_mutex_free(h.mutex);
    }
}

TEST(ThreadSync, ReadersShareAWriterIsAlone) {
    t_systhread_rwlock rw = nullptr;
    ASSERT_EQ(systhread_rwlock_new(&rw, SYSTHREAD_RWLOCK_LITE), MAX_ERR_NONE);
    ASSERT_EQ(systhread_rwlock_rdlock(rw), MAX_ERR_NONE);
    t_max_err otherRead = MAX_ERR_GENERIC, otherWrite = MAX_ERR_NONE;
    std::thread([&] {
        otherRead = systhread_rwlock_tryrdlock(rw);
        if (otherRead == MAX_ERR_NONE)
            systhread_rwlock_rdunlock(rw);
        otherWrite = systhread_rwlock_trywrlock(rw);
    }).join();
    EXPECT_EQ(otherRead, MAX_ERR_NONE);
    EXPECT_NE(otherWrite, MAX_ERR_NONE);
    systhread_rwlock_rdunlock(rw);
    double spin = 0;
    systhread_rwlock_setspintime(rw, 2.5);
    systhread_rwlock_getspintime(rw, &spin);
    EXPECT_EQ(spin, 2.5);
    systhread_rwlock_free(rw);
}

std::atomic<int> destroyed{0};
void destroy(void *value) {
    destroyed += *static_cast<int *>(value);
}

// Each thread sees its own value; a thread's end runs the destructor on its value, not on a
// NULL one; a deleted key holds nothing.
TEST(ThreadSync, KeysHoldAValuePerThreadDestroyedAtItsEnd) {
    t_systhread_key key = nullptr;
    ASSERT_EQ(systhread_key_create(&key, destroy), MAX_ERR_NONE);
    int mine = 1, theirs = 10;
    ASSERT_EQ(systhread_setspecific(key, &mine), MAX_ERR_NONE);
    void *seen = &mine;
    std::thread([&] {
        seen = systhread_getspecific(key);
        systhread_setspecific(key, &theirs);
    }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(destroyed.load(), 10);
    std::thread([&] { systhread_setspecific(key, nullptr); }).join();
    EXPECT_EQ(destroyed.load(), 10);
    EXPECT_EQ(systhread_getspecific(key), &mine);
    ASSERT_EQ(systhread_key_delete(key), MAX_ERR_NONE);
    EXPECT_EQ(systhread_getspecific(key), nullptr);
    EXPECT_NE(systhread_setspecific(key, &mine), MAX_ERR_NONE);
}

TEST(ThreadSync, AThreadsNameIsCutToWhatTheSystemKeeps) {
    char name[32] = "";
    std::thread([&] {
        systhread_set_name("maxhost.a.rather.long.name");
        pthread_getname_np(pthread_self(), name, sizeof name);
    }).join();
    EXPECT_STREQ(name, "maxhost.a.rathe"); // 15 characters
}

// After the call, a number too small to be normal is read as zero in that thread only.
TEST(ThreadSync, DenormalsBecomeZeroInTheThreadThatAsks) {
    volatile double tiny = 1e-310;
    bool zeroThere = false;
    std::thread([&] {
        systhread_eliminatedenormals();
        zeroThere = tiny * 1.0 == 0.0;
    }).join();
    EXPECT_TRUE(zeroThere);
    EXPECT_NE(tiny * 1.0, 0.0);
}

TEST(ThreadSync, TheStackBeginsAboveItsLocals) {
    char here = 0;
    char *base = systhread_getstackbase();
    ASSERT_NE(base, nullptr);
    EXPECT_GT(base, &here);
    EXPECT_LT(base - &here, 64L * 1024 * 1024);
}

} // namespace
