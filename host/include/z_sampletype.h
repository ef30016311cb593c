/*
 * Host interface: the sample types of signal vectors (64-bit chain: a sample is a double) and
 * the bit tests for denormal and not-a-number samples.
 */
#ifndef MAXHOST_Z_SAMPLETYPE_H
#define MAXHOST_Z_SAMPLETYPE_H

#include "max_types.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

/* The chain is always the 64-bit one; 0 would make t_sample a float, which nothing here runs. */
#ifndef MSP64
#define MSP64 1
#endif

typedef float t_float;
typedef double t_double;
#if MSP64
typedef double t_sample;
#else
typedef float t_sample;
#endif

/* The exponent bits of a float: all set for infinity and not-a-number. */
#define NAN_MASK 0x7F800000

/* Walks n words from o, zeroing each whose exponent is all ones (for 32-bit words). */
#define NAN_CHECK(n, o)                                                                            \
    while (n--) {                                                                                  \
        if ((*(o)&NAN_MASK) == NAN_MASK)                                                           \
            *(o) = 0;                                                                              \
        (o)++;                                                                                     \
    }

/* The tests read the bits in place: v must be an lvalue. A double's exponent is in its upper
 * 32-bit word, the second on the little-endian machines the host runs on. */
#define IS_DENORM_FLOAT(v) ((((*(t_uint32 *)&(v)) & 0x7f800000) == 0) && ((v) != 0.f))
#define IS_DENORM_DOUBLE(v) ((((((t_uint32 *)&(v))[1]) & 0x7fe00000) == 0) && ((v) != 0.))
#define IS_NAN_FLOAT(v) (((*(t_uint32 *)&(v)) & 0x7f800000) == 0x7f800000)
#define IS_NAN_DOUBLE(v) (((((t_uint32 *)&(v))[1]) & 0x7fe00000) == 0x7fe00000)
#define IS_DENORM_NAN_FLOAT(v) (IS_DENORM_FLOAT(v) || IS_NAN_FLOAT(v))
#define IS_DENORM_NAN_DOUBLE(v) (IS_DENORM_DOUBLE(v) || IS_NAN_DOUBLE(v))

/* Denormals are not fixed sample by sample unless an external asks with DENORM_WANT_FIX:
 * the host flushes them in the processor instead (systhread_eliminatedenormals). */
#if DENORM_WANT_FIX
#define FIX_DENORM_FLOAT(v) ((v) = IS_DENORM_FLOAT(v) ? 0.f : (v))
#define FIX_DENORM_DOUBLE(v) ((v) = IS_DENORM_DOUBLE(v) ? 0.f : (v))
#define FIX_DENORM_NAN_FLOAT(v) ((v) = IS_DENORM_NAN_FLOAT(v) ? 0.f : (v))
#define FIX_DENORM_NAN_DOUBLE(v) ((v) = IS_DENORM_NAN_DOUBLE(v) ? 0. : (v))
#else
#define FIX_DENORM_FLOAT(v)
#define FIX_DENORM_DOUBLE(v)
#define FIX_DENORM_NAN_FLOAT(v) ((v) = IS_NAN_FLOAT(v) ? 0.0 : (v))
#define FIX_DENORM_NAN_DOUBLE(v) ((v) = IS_NAN_DOUBLE(v) ? 0.0 : (v))
#endif

#if MSP64
#define IS_DENORM_SAMPLE(v) IS_DENORM_DOUBLE(v)
#define IS_NAN_SAMPLE(v) IS_NAN_DOUBLE(v)
#define IS_DENORM_NAN_SAMPLE(v) IS_DENORM_NAN_DOUBLE(v)
#define FIX_DENORM_SAMPLE(v) FIX_DENORM_DOUBLE(v)
#define FIX_DENORM_NAN_SAMPLE(v) FIX_DENORM_NAN_DOUBLE(v)
#else
#define IS_DENORM_SAMPLE(v) IS_DENORM_FLOAT(v)
#define IS_NAN_SAMPLE(v) IS_NAN_FLOAT(v)
#define IS_DENORM_NAN_SAMPLE(v) IS_DENORM_NAN_FLOAT(v)
#define FIX_DENORM_SAMPLE(v) FIX_DENORM_FLOAT(v)
#define FIX_DENORM_NAN_SAMPLE(v) FIX_DENORM_NAN_FLOAT(v)
#endif

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

#endif
