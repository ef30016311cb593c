/*
 * Host interface: open files, read and written through a handle the path calls give.
 */
/* files: src/system/files.cpp; whole files and files on memory: src/system/sysfile_whole.cpp */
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

typedef enum {
    SYSFILE_SUBFILE = 1,
    SYSFILE_HANDLE = 2,
    SYSFILE_RESOURCE = 4,
    SYSFILE_MEMORY = 6,
    SYSFILE_RESFILE = 8,
    SYSFILE_OPENRESFILE = 16,
    SYSFILE_EXTERNALDATA = 32,
    SYSFILE_JUSTAPOINTER = 64,
    SYSFILE_EXTERNALDATA_CANWRITE = 128,
    SYSFILE_EXTERNALDATA_CANGROW = 256,
    SYSFILE_EXTERNALDATA_FREE = 512,
    SYSFILE_EXTERNALDATA_LATEFREE = 1024
} t_sysfile_flags;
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
/* From the current position to the end, into a new handle (sysmem_freehandle) or pointer
 * (sysmem_freeptr) for the caller. */
t_max_err sysfile_readtohandle(t_filehandle f, char ***h);
t_max_err sysfile_readtoptr(t_filehandle f, char **p);
/* The handle's text with its line breaks made the ones the flags ask for (Unix when none). */
t_max_err sysfile_writetextfile(t_filehandle f, t_handle htext, t_sysfile_text_flags flags);
/* size bytes from src's position to dst's; 0 copies all of src from its start. A source that
 * ends before size bytes is an error. */
t_max_err sysfile_spoolcopy(t_filehandle src, t_filehandle dst, t_ptr_size size);
/* A file on memory that stays the caller's (not copied, not freed on close), read and written
 * within its size; flags are not looked at. */
t_max_err sysfile_openhandle(char **h, t_sysfile_flags flags, t_filehandle *fh);
t_max_err sysfile_openptrsize(char *p, t_ptr_size length, t_sysfile_flags flags, t_filehandle *fh);

END_USING_C_LINKAGE

#endif
