// Counts heap allocations made anywhere in the process: operator new of every module (the
// executable replaces it) and the host's sysmem blocks.
#ifndef BENCH_ALLOCATION_COUNT_H
#define BENCH_ALLOCATION_COUNT_H

namespace bench {

// Allocations made since the process started.
long allocation_count();

// Bytes held by the blocks of operator new that are not freed yet.
long live_bytes();

} // namespace bench

#endif
