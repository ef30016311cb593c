/*
 * Host interface: byte order. Words and floats turned from one order to the other, numbers
 * read as the most or least significant byte first, and four-character codes.
 */
/* byteorder_*, swapf32, swapf64: src/system/byteorder.cpp */
#ifndef MAXHOST_EXT_BYTEORDER_H
#define MAXHOST_EXT_BYTEORDER_H

#include "ext_prefix.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define C74_LITTLE_ENDIAN 0
#define C74_BIG_ENDIAN 1
#else
#define C74_LITTLE_ENDIAN 1
#define C74_BIG_ENDIAN 0
#endif

/* The value with its bytes in the other order. */
#define BYTEORDER_SWAPW16(x) ((t_int16)__builtin_bswap16((t_uint16)(x)))
#define BYTEORDER_SWAPW32(x) ((t_int32)__builtin_bswap32((t_uint32)(x)))
#define BYTEORDER_SWAPW64(x) ((t_int64)__builtin_bswap64((t_uint64)(x)))
/* Floats are turned through memory only: a float with its bytes turned may be no number, and
 * one held in a register may be changed on the way. */
#define BYTEORDER_SWAPF32_PTR(x) byteorder_swap_pointer_32((unsigned char *)(x))
#define BYTEORDER_SWAPF64_PTR(x) byteorder_swap_pointer_64((unsigned char *)(x))
#define BYTEORDER_SWAPF32_PTR_TO_PTR(x, y)                                                         \
    byteorder_swap_pointer_32_copy((unsigned char *)(x), (unsigned char *)(y))
#define BYTEORDER_SWAPF64_PTR_TO_PTR(x, y)                                                         \
    byteorder_swap_pointer_64_copy((unsigned char *)(x), (unsigned char *)(y))
#define BYTEORDER_SWAPF32_FROM_PTR(x) byteorder_swap_pointer_32_to_float32((unsigned char *)(x))
#define BYTEORDER_SWAPF64_FROM_PTR(x) byteorder_swap_pointer_64_to_float64((unsigned char *)(x))

#if C74_LITTLE_ENDIAN
/* A value stored least significant byte first (LSB) or most significant first (MSB), as this
 * machine reads it. */
#define BYTEORDER_LSBW16(x) (x)
#define BYTEORDER_LSBW32(x) (x)
#define BYTEORDER_LSBW64(x) (x)
#define BYTEORDER_MSBW16(x) BYTEORDER_SWAPW16(x)
#define BYTEORDER_MSBW32(x) BYTEORDER_SWAPW32(x)
#define BYTEORDER_MSBW64(x) BYTEORDER_SWAPW64(x)
/* A four-character code ('abcd') written in the source, and one read from text in memory, in
 * the order the platform's file types use (turned in place). */
#define C74_FOUR_CHAR_CODE(x) (x)
#define STR_TO_FOURCC(x) ((x) = (t_uint32)__builtin_bswap32((t_uint32)(x)))
#else
#define BYTEORDER_LSBW16(x) BYTEORDER_SWAPW16(x)
#define BYTEORDER_LSBW32(x) BYTEORDER_SWAPW32(x)
#define BYTEORDER_LSBW64(x) BYTEORDER_SWAPW64(x)
#define BYTEORDER_MSBW16(x) (x)
#define BYTEORDER_MSBW32(x) (x)
#define BYTEORDER_MSBW64(x) (x)
#define C74_FOUR_CHAR_CODE(x) ((t_uint32)__builtin_bswap32((t_uint32)(x)))
#define STR_TO_FOURCC(x) (x)
#endif

#ifndef FOUR_CHAR_CODE
#define FOUR_CHAR_CODE(x) C74_FOUR_CHAR_CODE(x)
#endif

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

BEGIN_USING_C_LINKAGE

/* Old forms: a float passed by value with its bytes turned may be changed on the way; the
 * pointer forms below are the sound ones. */
float byteorder_swapf32(float f);
double byteorder_swapf64(double f);
float swapf32(float f);
double swapf64(double f);

/* In place. */
void byteorder_swap_pointer_16(unsigned char *p);
void byteorder_swap_pointer_32(unsigned char *p);
void byteorder_swap_pointer_64(unsigned char *p);
/* From src to dst, which must not overlap. */
void byteorder_swap_pointer_16_copy(unsigned char *src, unsigned char *dst);
void byteorder_swap_pointer_32_copy(unsigned char *src, unsigned char *dst);
void byteorder_swap_pointer_64_copy(unsigned char *src, unsigned char *dst);
/* The float whose bytes, turned, are at p. */
float byteorder_swap_pointer_32_to_float32(unsigned char *p);
double byteorder_swap_pointer_64_to_float64(unsigned char *p);

END_USING_C_LINKAGE

#endif
