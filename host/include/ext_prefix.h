/*
 * Host interface: C linkage brackets, offset helpers, token pasting and C74_ASSERT, used by the
 * other headers and by externals.
 */
#ifndef MAXHOST_EXT_PREFIX_H
#define MAXHOST_EXT_PREFIX_H

#include <stddef.h>

#include "ext_common.h"
#include "max_types.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM

#ifdef __cplusplus
#define BEGIN_USING_C_LINKAGE extern "C" {
#define END_USING_C_LINKAGE }
#else
#define BEGIN_USING_C_LINKAGE
#define END_USING_C_LINKAGE
#endif

/* Byte offset of a field in an object's record, as attribute declarations give it. */
#define calcoffset(type, field) offsetof(type, field)
#define structmembersize(type, field) (sizeof(((type *)0)->field))

/* Text and token pasting for the interface's own macros. */
#define C74_STR_HELPER(x) #x
#define C74_STR(x) C74_STR_HELPER(x)
#define C74_EXPAND(x) x
#define C74_JOIN_IMPL(a, b) a##b
#define C74_JOIN_2(a, b) C74_JOIN_IMPL(a, b)

/* Stops in the debugger, where one is attached (a trap otherwise). */
#if defined(__x86_64__) || defined(__i386__)
#define C74DebugBreak __asm__ volatile("int3")
#else
#define C74DebugBreak __builtin_trap()
#endif

/* Checked only in a debug build of the external (DEBUG or _DEBUG defined): a failed condition
 * is written to standard error, then the debugger is entered. */
#if defined(_DEBUG) || defined(DEBUG)
#define C74_ASSERT(condition)                                                                      \
    if (!(condition)) {                                                                            \
        cpost("assertion failed: %s\n", C74_STR(condition));                                       \
        C74DebugBreak;                                                                             \
    }
#else
#define C74_ASSERT(condition)
#endif
/* A condition the compiler checks (the CLASS_ATTR_* forms of the platform check field sizes so). */
#if defined(__cplusplus)
#define C74_STATIC_ASSERT(e, m) static_assert(e, m)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define C74_STATIC_ASSERT(e, m) _Static_assert(e, m)
#else
#define C74_STATIC_ASSERT(e, m) extern char maxhost_static_assert_[(e) ? 1 : -1]
#endif

#define C74_PRAGMA_STRUCT_PACKPUSH 0
#define C74_PRAGMA_STRUCT_PACK 0
#define C74_STRUCT_PACK_SIZE 4

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

#endif
