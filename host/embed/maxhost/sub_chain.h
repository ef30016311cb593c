/*
 * Embedding interface: chains of chosen signal objects that their owner runs itself, at a
 * vector size of its own (pfft~ runs its patcher's objects once per FFT frame, on vectors of
 * the frame's bins). Objects flagged Z_DONT_ADD stay out of the main chain; a sub-chain is
 * compiled of exactly the objects given, whatever their flag, as the main chain is (order,
 * sums of cords, zeros, in-place vectors, each object's dsp64 method called with that vector
 * size). Main thread, or a perform routine of the main chain; never from a dsp64 method.
 */
#ifndef MAXHOST_EMBED_SUB_CHAIN_H
#define MAXHOST_EMBED_SUB_CHAIN_H

#include "ext.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct maxhost_subchain maxhost_subchain;

/* Compiles the chain of `count` objects (those that are signal objects with a dsp64 method
 * take part; cords from or to other objects are not followed). Problems (loops, 32-bit
 * objects) are posted as for the main chain. NULL when memory runs out. */
maxhost_subchain *maxhost_subchain_compile(t_object *const *objects, long count, long vectorsize,
                                           double samplerate);
/* Runs every perform routine of the chain once, on one vector. */
void maxhost_subchain_run(maxhost_subchain *chain);
/* The perform routines the chain holds. */
long maxhost_subchain_length(const maxhost_subchain *chain);
void maxhost_subchain_free(maxhost_subchain *chain);

#ifdef __cplusplus
}
#endif

#endif
