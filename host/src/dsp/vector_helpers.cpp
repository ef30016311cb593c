// The small helpers z_dsp.h declares beside the chain: clearing and converting vectors, the
// older memory calls, and reading creation arguments by position.
#include "ext.h"
#include "z_dsp.h"

#include <cstring>

extern "C" {

void set_zero(float *dst, long n) {
    // The n > 0 test comes before the cast to size_t, where a negative count would turn into a
    // huge length.
    if (dst && n > 0)
        std::memset(dst, 0, sizeof(float) * static_cast<size_t>(n));
}

void set_zero64(double *dst, long n) {
    if (dst && n > 0)
        std::memset(dst, 0, sizeof(double) * static_cast<size_t>(n));
}

// Widening is exact. Both pointers must hold n elements; an n of zero or less copies nothing.
void copy_64from32(t_double *dst, const t_float *src, long n) {
    for (long i = 0; i < n; ++i)
        dst[i] = src[i];
}

// Narrowing rounds to the nearest float, so a value taken through here and back may differ
// slightly.
void copy_32from64(t_float *dst, const t_double *src, long n) {
    for (long i = 0; i < n; ++i)
        dst[i] = static_cast<t_float>(src[i]);
}

// The sizes these take are those of the blocks, which sysmem keeps itself.
void *t_getbytes(long size) {
    return size < 0 ? nullptr : sysmem_newptr(size);
}

void *t_resizebytes(char *old, long oldsize, long newsize) {
    (void)oldsize;
    // A refused size leaves the old block allocated, so the caller still owns it.
    if (newsize < 0)
        return nullptr;
    return old ? sysmem_resizeptr(old, newsize) : sysmem_newptr(newsize);
}

// The null result lets a caller free and clear its pointer in one assignment.
void *t_freebytes(void *fatso, long size) {
    (void)size;
    if (fatso)
        sysmem_freeptr(fatso);
    return nullptr;
}

t_int atom_getintarg(short which, short argc, t_atom *argv) {
    if (!argv || which < 0 || which >= argc)
        return 0;
    const t_atom &a = argv[which];
    if (a.a_type == A_LONG)
        return static_cast<t_int>(a.a_w.w_long);
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (a.a_type == A_FLOAT)
        return static_cast<t_int>(a.a_w.w_float);
    return 0;
}

float atom_getfloatarg(short which, short argc, t_atom *argv) {
    if (!argv || which < 0 || which >= argc)
        return 0.f;
    const t_atom &a = argv[which];
    if (a.a_type == A_FLOAT)
        return static_cast<float>(a.a_w.w_float);
    if (a.a_type == A_LONG)
        return static_cast<float>(a.a_w.w_long);
    return 0.f;
}

t_symbol *atom_getsymarg(short which, short argc, t_atom *argv) {
    // Numbers are not turned into symbols: they give the empty symbol, as a missing argument does.
    if (!argv || which < 0 || which >= argc || argv[which].a_type != A_SYM)
        return gensym("");
    return argv[which].a_w.w_sym;
}

} // extern "C"
