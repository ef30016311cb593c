// Bytes turned from one order to the other, in place or from one block to another.
#include "ext.h"

#include <algorithm>
#include <cstring>

namespace {

// `src` and `dst` must not overlap, since bytes are written while others are still to be read.
// With N = 4, 01 02 03 04 becomes 04 03 02 01.
template <size_t N>
void turnCopy(const unsigned char *src, unsigned char *dst) {
    for (size_t i = 0; i < N; ++i)
        dst[i] = src[N - 1 - i];
}

template <size_t N>
void turn(unsigned char *p) {
    if (p)
        std::reverse(p, p + N);
}

template <typename T>
T turned(T value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    turn<sizeof(T)>(bytes);
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// The bytes are turned in a local array before they become a T, so `p` needs no alignment and its
// bytes stay as they were. Null reads as 0.
template <typename T>
T fromTurned(const unsigned char *p) {
    if (!p)
        return T(0);
    unsigned char bytes[sizeof(T)];
    turnCopy<sizeof(T)>(p, bytes);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

} // namespace

extern "C" {

float byteorder_swapf32(float f) {
    return turned(f);
}
double byteorder_swapf64(double f) {
    return turned(f);
}
float swapf32(float f) {
    return turned(f);
}
double swapf64(double f) {
    return turned(f);
}

// Works in place, so a second call restores the first order. Null does nothing, by the test in
// turn.
void byteorder_swap_pointer_16(unsigned char *p) {
    turn<2>(p);
}
void byteorder_swap_pointer_32(unsigned char *p) {
    turn<4>(p);
}
void byteorder_swap_pointer_64(unsigned char *p) {
    turn<8>(p);
}

// Both pointers are tested here because turnCopy tests neither; if either is null, nothing is
// written.
void byteorder_swap_pointer_16_copy(unsigned char *src, unsigned char *dst) {
    if (src && dst)
        turnCopy<2>(src, dst);
}
void byteorder_swap_pointer_32_copy(unsigned char *src, unsigned char *dst) {
    if (src && dst)
        turnCopy<4>(src, dst);
}
void byteorder_swap_pointer_64_copy(unsigned char *src, unsigned char *dst) {
    if (src && dst)
        turnCopy<8>(src, dst);
}

float byteorder_swap_pointer_32_to_float32(unsigned char *p) {
    return fromTurned<float>(p);
}
double byteorder_swap_pointer_64_to_float64(unsigned char *p) {
    return fromTurned<double>(p);
}

} // extern "C"
