/*
 * Host interface: folders known by path id, host path names and the save dialog.
 *
 * A host path names a file as "Volume:/dir/file"; a file-system path "/dir/file" is also
 * accepted wherever a host path is.
 */
#ifndef MAXHOST_EXT_PATH_H
#define MAXHOST_EXT_PATH_H

#include "ext.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MAX_PATH_CHARS 2048
#define MAX_FILENAME_CHARS 512

#define FOUR_CHAR_CODE(x) ((t_fourcc)(x))

/* Asks the user for a file to save. name comes in as the default file name and goes out as the
 * chosen one; *vol is the chosen folder's path id. Answers 0 when confirmed, non-zero when
 * cancelled. */
short saveasdialog_extended(char *name, short *vol, t_fourcc *type, t_fourcc *typelist,
                            short numtypes);
/* The full host path of file in the folder path (the file need not exist): 0 on success. */
short path_topotentialname(const short path, const char *file, char *name, short check);
/* The path id of a folder given as a host or file-system path, creating one when new. */
short path_frompathname(const char *name, short *path, char *filename);

#ifdef __cplusplus
}
#endif

#endif
