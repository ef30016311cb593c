/*
 * Host interface: symbol visibility and the small arithmetic macros externals lean on.
 */
#ifndef MAXHOST_EXT_COMMON_H
#define MAXHOST_EXT_COMMON_H

#ifndef MAXHOST_TYPES_FROM_PLATFORM

#ifdef _WIN32
#define C74_EXPORT __declspec(dllexport)
#define C74_HIDDEN
#define C74_MUST_CHECK
#else
#define C74_EXPORT __attribute__((visibility("default")))
#define C74_HIDDEN __attribute__((visibility("hidden")))
#define C74_MUST_CHECK __attribute__((warn_unused_result))
#endif

#define C74_CONST const

/* An external that keeps the older calls defines C74_NO_DEPRECATION to be told nothing of it. */
#if defined(C74_NO_DEPRECATION)
#define C74_DEPRECATED(decl) decl
#elif defined(__GNUC__) || defined(__clang__)
#define C74_DEPRECATED(decl) decl __attribute__((deprecated))
#else
#define C74_DEPRECATED(decl) decl
#endif

/* Each argument may be evaluated twice, as in any function-like macro of this kind. */
#ifndef MAX
#define MAX(a, b) (((a) > (b)) ? (a) : (b))
#endif
#ifndef MIN
#define MIN(a, b) (((a) < (b)) ? (a) : (b))
#endif
#define INRANGE(v, lo, hi) (((v) >= (lo)) && ((v) <= (hi)))
#define CLAMP(a, lo, hi) (((a) <= (lo)) ? (lo) : (((a) >= (hi)) ? (hi) : (a)))
#define CLIP_ASSIGN(a, lo, hi) ((a) = CLAMP((a), (lo), (hi)))
#define ABS(x) (((x) < 0) ? -(x) : (x))

#ifdef _WIN32
#define strcmp_case_insensitive _stricmp
#define strncmp_case_insensitive _strnicmp
#else
#define strcmp_case_insensitive strcasecmp
#define strncmp_case_insensitive strncasecmp
#endif

#endif /* MAXHOST_TYPES_FROM_PLATFORM */

/* The console calls format as C99's printf does, on Windows too: MinGW's "printf" would check
 * them against the older Windows runtime, which knows neither %zu nor %lld. Our own mark, not
 * the platform's. */
#ifndef MAXHOST_FORMAT_PRINTF
#if defined(__MINGW32__)
#define MAXHOST_FORMAT_PRINTF(f, a) __attribute__((format(gnu_printf, f, a)))
#elif defined(__GNUC__) || defined(__clang__)
#define MAXHOST_FORMAT_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define MAXHOST_FORMAT_PRINTF(f, a)
#endif
#endif

#endif
