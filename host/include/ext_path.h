/*
 * Host interface: folders known by path id, host path names and the save dialog.
 *
 * A host path names a file as "Volume:/dir/file"; a file-system path "/dir/file" is also
 * accepted wherever a host path is.
 */
#ifndef MAXHOST_EXT_PATH_H
#define MAXHOST_EXT_PATH_H

#include "ext_mess.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum { MAX_PATH_CHARS = 2048 };
enum { MAX_FILENAME_CHARS = 512 };

#define FOUR_CHAR_CODE(x) ((t_fourcc)(x))
#endif

BEGIN_USING_C_LINKAGE

/* Asks the user for a file to save. name comes in as the default file name and goes out as the
 * chosen one; *vol is the chosen folder's path id. Answers 0 when confirmed, non-zero when
 * cancelled. */
short saveasdialog_extended(char *name, short *vol, t_fourcc *type, t_fourcc *typelist,
                            short numtypes);
/* The full host path of file in the folder path (the file need not exist): 0 on success. */
short path_topotentialname(C74_CONST short path, C74_CONST char *file, char *name, short check);
/* The path id of a folder given as a host or file-system path, creating one when new. */
short path_frompathname(C74_CONST char *name, short *path, char *filename);

END_USING_C_LINKAGE

#endif
