/*
 * Host interface: lines for the system console rather than Max's (standard error here).
 */
/* cpost: src/atoms/strings.cpp */
#ifndef MAXHOST_EXT_POST_H
#define MAXHOST_EXT_POST_H

#include "ext_mess.h"

BEGIN_USING_C_LINKAGE

void cpost(C74_CONST char *fmt, ...) __attribute__((format(printf, 1, 2)));

END_USING_C_LINKAGE

#endif
