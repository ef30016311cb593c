/*
 * Host interface: string copies bounded by the destination's size, always ending in a zero, and
 * the old Pascal strings (a length byte, then up to 255 characters).
 */
/* strings: src/atoms/strings.cpp */
#ifndef MAXHOST_EXT_STRINGS_H
#define MAXHOST_EXT_STRINGS_H

#include <stddef.h>

#include "ext_prefix.h"

BEGIN_USING_C_LINKAGE

char *strncpy_zero(char *dst, const char *src, long size);
char *strncat_zero(char *dst, const char *src, long size);
int snprintf_zero(char *buffer, size_t count, const char *format, ...) MAXHOST_FORMAT_PRINTF(3, 4);
/* C to Pascal (p1 from p2, cut at 255 characters), Pascal to C, Pascal to Pascal (p2 from p1). */
void ctopcpy(unsigned char *p1, char *p2);
void ptoccpy(char *p1, unsigned char *p2);
void pstrcpy(unsigned char *p2, unsigned char *p1);

END_USING_C_LINKAGE

#endif
