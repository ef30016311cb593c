/*
 * Host interface: string copies bounded by the destination's size, always ending in a zero.
 */
/* strings: src/atoms/strings.cpp */
#ifndef MAXHOST_EXT_STRINGS_H
#define MAXHOST_EXT_STRINGS_H

#include <stddef.h>

#include "ext_prefix.h"

BEGIN_USING_C_LINKAGE

char *strncpy_zero(char *dst, const char *src, long size);
char *strncat_zero(char *dst, const char *src, long size);
int snprintf_zero(char *buffer, size_t count, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

END_USING_C_LINKAGE

#endif
