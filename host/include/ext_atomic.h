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

/* Stores newvalue when *atomicptr holds oldvalue, in one step. */
#define ATOMIC_COMPARE_SWAP32(oldvalue, newvalue, atomicptr)                                       \
    (maxhost_atomic_swap_if_32((atomicptr), (oldvalue), (newvalue)))
#define ATOMIC_COMPARE_SWAP64(oldvalue, newvalue, atomicptr)                                       \
    (maxhost_atomic_swap_if_64((atomicptr), (oldvalue), (newvalue)))

static inline int maxhost_atomic_swap_if_32(t_int32_atomic *p, int32_t expected, int32_t value) {
    return __atomic_compare_exchange_n(p, &expected, value, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}
static inline int maxhost_atomic_swap_if_64(t_int64_atomic *p, int64_t expected, int64_t value) {
    return __atomic_compare_exchange_n(p, &expected, value, 0, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
}

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

#endif
