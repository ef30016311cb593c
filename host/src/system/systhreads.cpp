// systhread_create and its companions: POSIX threads. A t_systhread is the thread's pthread_t.
#include "ext.h"
#include "system/stack_limits.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <new>

#include <pthread.h>

static_assert(sizeof(pthread_t) <= sizeof(t_systhread), "a thread handle must fit a pointer");

namespace {

struct Start {
    method entry;
    void *arg;
};

void *threadMain(void *p) {
    Start s = *static_cast<Start *>(p);
    delete static_cast<Start *>(p);
    return reinterpret_cast<void *(*)(void *)>(s.entry)(s.arg);
}

t_systhread toHandle(pthread_t t) {
    t_systhread h = nullptr;
    __builtin_memcpy(&h, &t, sizeof t);
    return h;
}

pthread_t fromHandle(t_systhread h) {
    pthread_t t{};
    __builtin_memcpy(&t, &h, sizeof t);
    return t;
}

} // namespace

extern "C" {

// Priority and flags are left to the system. Answers 0, or an error code with *thread NULL.
long systhread_create(method entryproc, void *arg, long stacksize, long, long,
                      t_systhread *thread) {
    if (thread)
        *thread = nullptr;
    if (!entryproc || !thread)
        return MAX_ERR_INVALID_PTR;
    auto *start = new (std::nothrow) Start{entryproc, arg};
    if (!start)
        return MAX_ERR_OUT_OF_MEM;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    if (stacksize > 0)
        pthread_attr_setstacksize(&attr, static_cast<size_t>(stacksize));
    pthread_t t;
    const int err = pthread_create(&t, &attr, threadMain, start);
    pthread_attr_destroy(&attr);
    if (err != 0) {
        delete start;
        return MAX_ERR_GENERIC;
    }
    *thread = toHandle(t);
    return MAX_ERR_NONE;
}

void systhread_sleep(long milliseconds) {
    if (milliseconds <= 0)
        return;
    timespec ts{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

void systhread_exit(long status) {
    pthread_exit(reinterpret_cast<void *>(static_cast<intptr_t>(status)));
}

long systhread_join(t_systhread thread, unsigned int *retval) {
    void *result = nullptr;
    if (pthread_join(fromHandle(thread), &result) != 0)
        return MAX_ERR_GENERIC;
    if (retval)
        *retval = static_cast<unsigned int>(reinterpret_cast<uintptr_t>(result));
    return MAX_ERR_NONE;
}

long systhread_detach(t_systhread thread) {
    return pthread_detach(fromHandle(thread)) == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_systhread systhread_self(void) {
    return toHandle(pthread_self());
}

long systhread_equal(t_systhread thread1, t_systhread thread2) {
    return pthread_equal(fromHandle(thread1), fromHandle(thread2)) ? 1 : 0;
}

// Numbers too small to be normal are read and made as zero from here on in the calling thread
// (the flush-to-zero and denormals-are-zero modes), as audio code wants: they cost many times
// a normal number on these processors.
void systhread_eliminatedenormals(void) {
#if defined(__x86_64__)
    unsigned int csr = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(csr));
    csr |= 0x8040u; // FTZ (bit 15) and DAZ (bit 6)
    __asm__ volatile("ldmxcsr %0" : : "m"(csr));
#elif defined(__aarch64__)
    unsigned long fpcr = 0;
    __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
    fpcr |= 1ul << 24; // FZ
    __asm__ volatile("msr fpcr, %0" : : "r"(fpcr));
#endif
}

// The high end of the calling thread's stack, where it begins (stacks grow down here); NULL
// when the system does not say.
char *systhread_getstackbase(void) {
    char *low = nullptr, *high = nullptr;
    return maxhost::currentStackLimits(low, high) ? high : nullptr;
}

// The system keeps 15 characters of a thread's name: a longer one is cut there rather than
// refused, so a debugger still shows its start.
void systhread_set_name(const char *name) {
    if (!name)
        return;
    char cut[16];
    std::snprintf(cut, sizeof cut, "%s", name);
#if defined(__APPLE__)
    pthread_setname_np(cut);
#else
    pthread_setname_np(pthread_self(), cut);
#endif
}

} // extern "C"
