// The per-sample loops of the signal classes' perform routines, written so that the compiler
// turns them into vector instructions: an output may be the very vector of an input (the
// chain reuses an input's memory for the output at the same place), and a loop that cannot
// rule that out is left scalar, so each loop here is taken on one pointer when they are the
// same and on __restrict pointers when they are not. The chain's vectors are whole vectors of
// their own: two of them are the same memory or do not overlap at all.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_VECTOR_LOOPS_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_VECTOR_LOOPS_H

#include "z_dsp.h"

// A perform routine is compiled twice, for processors with AVX2 (four doubles an instruction)
// and for any x86-64 (two), and the one of the machine is chosen when the routine is added to
// the chain (a resolver at load time would add a jump to each call). Only the width changes:
// AVX2 brings no fused multiply-add, so every sample is computed by the same operations in the
// same order and is the same in both. Elsewhere there is one version. MAXHOST_SIGNAL_NO_WIDE
// given on the command line keeps the plain version on any machine, to compare the two.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) &&                            \
    !defined(MAXHOST_SIGNAL_NO_WIDE)
#define MAXHOST_SIGNAL_WIDE 1
#define MAXHOST_SIGNAL_WIDE_TARGET __attribute__((target("avx2")))
#else
#define MAXHOST_SIGNAL_WIDE 0
#define MAXHOST_SIGNAL_WIDE_TARGET
#endif

// The body of a perform routine made in both versions: inlined into each, so that its loops
// are compiled for each width.
#if defined(__GNUC__) || defined(__clang__)
#define MAXHOST_SIGNAL_BODY inline __attribute__((always_inline))
#else
#define MAXHOST_SIGNAL_BODY inline
#endif

namespace maxhost_tool {

namespace vector_loops_detail {

// Each loop runs in blocks of kBlock samples, the usual vector size, and then over the
// samples left (none when the vector is a multiple of it): a block is a loop of a known
// count, which the compiler lays out whole as straight code, with no loop test and no
// remainder. The routines of a long chain are short: in a chain of 200 *~ this took a tenth
// of the time off.
constexpr long kBlock = 64;

template <typename Step>
inline void mapInPlace(double *out, long n, Step step) {
    long i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (long j = i; j < i + kBlock; ++j)
            out[j] = step(out[j]);
    for (; i < n; ++i)
        out[i] = step(out[i]);
}

template <typename Step>
inline void mapApart(const double *__restrict in, double *__restrict out, long n, Step step) {
    long i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (long j = i; j < i + kBlock; ++j)
            out[j] = step(in[j]);
    for (; i < n; ++i)
        out[i] = step(in[i]);
}

// a and b only read, so they may be one vector.
template <typename Step>
inline void zipApart(const double *a, const double *b, double *__restrict out, long n, Step step) {
    long i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (long j = i; j < i + kBlock; ++j)
            out[j] = step(a[j], b[j]);
    for (; i < n; ++i)
        out[i] = step(a[i], b[i]);
}

template <typename Step>
inline void zipOntoFirst(double *__restrict a, const double *__restrict b, long n, Step step) {
    long i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (long j = i; j < i + kBlock; ++j)
            a[j] = step(a[j], b[j]);
    for (; i < n; ++i)
        a[i] = step(a[i], b[i]);
}

template <typename Step>
inline void zipOntoSecond(const double *__restrict a, double *__restrict b, long n, Step step) {
    long i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (long j = i; j < i + kBlock; ++j)
            b[j] = step(a[j], b[j]);
    for (; i < n; ++i)
        b[i] = step(a[i], b[i]);
}

template <typename Step>
inline void zipAllOne(double *out, long n, Step step) {
    long i = 0;
    for (; i + kBlock <= n; i += kBlock)
        for (long j = i; j < i + kBlock; ++j)
            out[j] = step(out[j], out[j]);
    for (; i < n; ++i)
        out[i] = step(out[i], out[i]);
}

template <t_perfroutine64 Body>
void plainPerform64(t_object *x, t_object *dsp64, double **ins, long numins, double **outs,
                    long numouts, long frames, long flags, void *userparam) {
    Body(x, dsp64, ins, numins, outs, numouts, frames, flags, userparam);
}

template <t_perfroutine64 Body>
MAXHOST_SIGNAL_WIDE_TARGET void widePerform64(t_object *x, t_object *dsp64, double **ins,
                                              long numins, double **outs, long numouts, long frames,
                                              long flags, void *userparam) {
    Body(x, dsp64, ins, numins, outs, numouts, frames, flags, userparam);
}

inline bool wideVectorsAvailable() {
#if MAXHOST_SIGNAL_WIDE
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
#else
    return false;
#endif
}

} // namespace vector_loops_detail

// The perform routine of Body (a MAXHOST_SIGNAL_BODY) for this machine.
template <t_perfroutine64 Body>
t_perfroutine64 vectorRoutine() {
    return vector_loops_detail::wideVectorsAvailable() ? vector_loops_detail::widePerform64<Body>
                                                       : vector_loops_detail::plainPerform64<Body>;
}

// out[i] = step(in[i]) for i below n.
template <typename Step>
inline void mapVector(const double *in, double *out, long n, Step step) {
    if (in == out)
        vector_loops_detail::mapInPlace(out, n, step);
    else
        vector_loops_detail::mapApart(in, out, n, step);
}

// out[i] = step(a[i], b[i]) for i below n; a and b may be one vector, and out either of them.
template <typename Step>
inline void zipVectors(const double *a, const double *b, double *out, long n, Step step) {
    if (out == a && out != b)
        vector_loops_detail::zipOntoFirst(out, b, n, step);
    else if (out == b && out != a)
        vector_loops_detail::zipOntoSecond(a, out, n, step);
    else if (out != a)
        vector_loops_detail::zipApart(a, b, out, n, step);
    else
        vector_loops_detail::zipAllOne(out, n, step);
}

// out[i] = v for i below n.
inline void fillVector(double *out, long n, double v) {
    long i = 0;
    for (; i + vector_loops_detail::kBlock <= n; i += vector_loops_detail::kBlock)
        for (long j = i; j < i + vector_loops_detail::kBlock; ++j)
            out[j] = v;
    for (; i < n; ++i)
        out[i] = v;
}

} // namespace maxhost_tool

#endif
