/*
 * Host interface: open files, read and written through a handle the path calls give.
 */
/* files: src/system/files.cpp */
#ifndef MAXHOST_EXT_SYSFILE_H
#define MAXHOST_EXT_SYSFILE_H

#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
typedef struct _filestruct t_filestruct;
typedef t_filestruct *t_filehandle;

typedef enum {
    SYSFILE_ATMARK = 0,
    SYSFILE_FROMSTART = 1,
    SYSFILE_FROMLEOF = 2,
    SYSFILE_FROMMARK = 3
} t_sysfile_pos_mode;

typedef enum {
    TEXT_LB_NATIVE = 0x1L,
    TEXT_LB_MAC = 0x2L,
    TEXT_LB_PC = 0x4L,
    TEXT_LB_UNIX = 0x8L,
    TEXT_LB_MASK = 0xFL,
    TEXT_ENCODING_USE_FILE = 0x100L,
    TEXT_NULL_TERMINATE = 0x200L
} t_sysfile_text_flags;
#endif

BEGIN_USING_C_LINKAGE

t_max_err sysfile_close(t_filehandle f);
/* Reads up to *count bytes; *count is what was read. */
t_max_err sysfile_read(t_filehandle f, t_ptr_size *count, void *bufptr);
t_max_err sysfile_write(t_filehandle f, t_ptr_size *count, const void *bufptr);
t_max_err sysfile_geteof(t_filehandle f, t_ptr_size *logeof);
t_max_err sysfile_seteof(t_filehandle f, t_ptr_size logeof);
t_max_err sysfile_getpos(t_filehandle f, t_ptr_size *filepos);
t_max_err sysfile_setpos(t_filehandle f, t_sysfile_pos_mode mode, t_ptr_int offset);
/* The whole text (at most maxlen bytes, 0 for no limit) into the handle, its line breaks made
 * the ones the flags ask for (Unix when none), ended by a zero with TEXT_NULL_TERMINATE. */
t_max_err sysfile_readtextfile(t_filehandle f, t_handle htext, t_ptr_size maxlen,
                               t_sysfile_text_flags flags);

END_USING_C_LINKAGE

#endif
