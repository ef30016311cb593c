/*
 * Host interface: folders known by path id, host path names and the save dialog.
 *
 * A host path names a file as "Volume:/dir/file"; a file-system path "/dir/file" is also
 * accepted wherever a host path is.
 */
/* paths and files: src/system/files.cpp; names and absolute paths: src/system/paths.cpp;
 * the save dialog: src/system/save_dialog.cpp */
#ifndef MAXHOST_EXT_PATH_H
#define MAXHOST_EXT_PATH_H

#include "ext_byteorder.h"
#include "ext_mess.h"
#include "ext_sysfile.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum { MAX_PATH_CHARS = 2048 };
enum { MAX_FILENAME_CHARS = 512 };

typedef enum {
    PATH_READ_PERM = 1,
    PATH_WRITE_PERM = 2,
    PATH_RW_PERM = 3
} e_max_openfile_permissions;
#define READ_PERM PATH_READ_PERM
#define WRITE_PERM PATH_WRITE_PERM
#define RW_PERM PATH_RW_PERM
#endif

BEGIN_USING_C_LINKAGE

/* Asks the user for a file to save. name comes in as the default file name and goes out as the
 * chosen one; *vol is the chosen folder's path id. Answers 0 when confirmed, non-zero when
 * cancelled. */
short saveasdialog_extended(char *name, short *vol, t_fourcc *type, t_fourcc *typelist,
                            short numtypes);
/* The full host path of file in the folder path (the file need not exist): 0 on success. */
short path_topotentialname(C74_CONST short path, C74_CONST char *file, char *name, short check);
/* The file-system path of file in the folder path (the file need not exist; an empty file names
 * the folder itself): MAX_ERR_NONE on success. */
t_max_err path_toabsolutesystempath(C74_CONST short in_path, C74_CONST char *in_filename,
                                    char *out_filepath);
/* The path id of a folder given as a host or file-system path, creating one when new. */
short path_frompathname(C74_CONST char *name, short *path, char *filename);

/* Finds a file by name: name as a path itself, else in the folders externals are searched in.
 * 0 when found, with *outvol its folder and name the file's own name; file types are not
 * known here, so *outtype is 0 and the type list is not looked at. */
short locatefile_extended(char *name, short *outvol, t_fourcc *outtype,
                          C74_CONST t_fourcc *filetypelist, short numtypes);
/* name, which may hold folders ("sub/file.txt"), relative to the folder path: 0 when the file
 * is there, with *outpath its own folder and name its own name. */
short path_resolvefile(char *name, C74_CONST short path, short *outpath);
/* Opens (perm READ_PERM, WRITE_PERM or RW_PERM) or creates a file in a folder; 0 on success. */
short path_opensysfile(C74_CONST char *name, C74_CONST short path, t_filehandle *ref, short perm);
short path_createsysfile(C74_CONST char *name, short path, t_fourcc type, t_filehandle *ref);
/* Seconds since 1970 of the file's last change; 0 on success. */
short path_getfilemoddate(C74_CONST char *filename, C74_CONST short path, t_ptr_uint *date);
/* The files and folders of a folder, one per call of path_foldernextfile (1 while there is
 * one, its name in name, MAX_FILENAME_CHARS long; *filetype is 'fold' for a folder, else 0),
 * in the order of their names; descend is not followed. */
void *path_openfolder(short path);
short path_foldernextfile(void *xx, t_fourcc *filetype, char *name, short descend);
void path_closefolder(void *x);

/* ---- files and folders by path id ---- */
/* path_topathname, path_exists, path_getfilesize, path_deletefile, path_renamefile,
 * path_createfolder, the system's folders, path_splitnames: src/system/path_files.cpp */
/* Each short answers 0 when it did what it says. */
short path_topathname(C74_CONST short path, C74_CONST char *file, char *name);
long path_exists(short path, const char *filename);
short path_getfilesize(char *filename, short path, t_ptr_size *size);
/* A file or an empty folder. */
short path_deletefile(C74_CONST char *name, C74_CONST short path);
/* Refused when a file of the new name is there already. */
short path_renamefile(C74_CONST char *name, C74_CONST short path, C74_CONST char *newname);
/* A folder there already is no failure: *newpath is its id. */
short path_createfolder(C74_CONST short path, C74_CONST char *name, short *newpath);
/* $TMPDIR (else /tmp); the home folder's Desktop and Documents (else the home folder). */
short path_tempfolder(void);
short path_desktopfolder(void);
short path_userdocfolder(void);
/* At the last "/": the folder before it, the file after it. */
void path_splitnames(const char *pathname, char *foldername, char *filename);

END_USING_C_LINKAGE

#endif
