/*
 * Host interface: counters changed atomically, as the buffer's in-use count and the signal
 * chain's flags are. The operations answer the new value; the compare-and-swap answers
 * whether it swapped. Plain ones order nothing else; the _BARRIER ones order every memory
 * access around them.
 */
#ifndef MAXHOST_EXT_ATOMIC_H
#define MAXHOST_EXT_ATOMIC_H

#include <stdint.h>

#ifndef MAXHOST_TYPES_FROM_PLATFORM

typedef volatile int32_t t_int32_atomic;
typedef volatile int64_t t_int64_atomic;
typedef volatile uint32_t t_uint32_atomic;
typedef volatile uint64_t t_uint64_atomic;

#define ATOMIC_INCREMENT(atomicptr) (__atomic_add_fetch((atomicptr), 1, __ATOMIC_RELAXED))
#define ATOMIC_INCREMENT_BARRIER(atomicptr) (__atomic_add_fetch((atomicptr), 1, __ATOMIC_SEQ_CST))
#define ATOMIC_DECREMENT(atomicptr) (__atomic_sub_fetch((atomicptr), 1, __ATOMIC_RELAXED))
#define ATOMIC_DECREMENT_BARRIER(atomicptr) (__atomic_sub_fetch((atomicptr), 1, __ATOMIC_SEQ_CST))

#ifdef __cplusplus
#define MAXHOST_ATOMIC_BOOL_ bool
#else
#define MAXHOST_ATOMIC_BOOL_ _Bool
#endif

/* Stores new_ when *ptr holds old, in one step; true when it did. */
static inline MAXHOST_ATOMIC_BOOL_
atomic_compare_and_swap_32(t_int32_atomic *ptr, t_int32_atomic old, t_int32_atomic new_) {
    int32_t expected = old;
    return __atomic_compare_exchange_n(ptr, &expected, new_, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}
static inline MAXHOST_ATOMIC_BOOL_
atomic_compare_and_swap_64(t_int64_atomic *ptr, t_int64_atomic old, t_int64_atomic new_) {
    int64_t expected = old;
    return __atomic_compare_exchange_n(ptr, &expected, new_, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

#define ATOMIC_COMPARE_SWAP32(oldvalue, newvalue, atomicptr)                                       \
    atomic_compare_and_swap_32((atomicptr), (oldvalue), (newvalue))
#define ATOMIC_COMPARE_SWAP64(oldvalue, newvalue, atomicptr)                                       \
    atomic_compare_and_swap_64((atomicptr), (oldvalue), (newvalue))

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

#endif
