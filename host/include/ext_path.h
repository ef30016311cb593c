/*
 * Host interface: folders known by path id, host path names, finding files, copying them, their
 * dates and kinds, and the open and save dialogs.
 *
 * A host path names a file as "Volume:/dir/file"; a file-system path "/dir/file" is also
 * accepted wherever a host path is.
 */
/* paths and files: src/system/files.cpp; names and absolute paths: src/system/paths.cpp;
 * the save dialog: src/system/save_dialog.cpp; the other dialogs: src/system/file_dialogs.cpp */
#ifndef MAXHOST_EXT_PATH_H
#define MAXHOST_EXT_PATH_H

#include "ext_byteorder.h"
#include "ext_mess.h"
#include "ext_sysfile.h"

#ifndef MAXHOST_TYPES_FROM_PLATFORM
enum { MAX_PATH_CHARS = 2048 };
enum { MAX_FILENAME_CHARS = 512 };

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(push, 2)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack(2)
#endif

typedef short FILE_REF;
#define PATH_SEPARATOR_CHAR '/'
#define PATH_SEPARATOR_STRING "/"
#define SEPARATOR_CHAR PATH_SEPARATOR_CHAR
#define PATH_CHAR_IS_SEPARATOR(c) (((c) == ':') || ((c) == '/') || ((c) == '\\'))

typedef enum {
    PATH_STYLE_MAX = 0,
    PATH_STYLE_NATIVE,
    PATH_STYLE_COLON,
    PATH_STYLE_SLASH,
    PATH_STYLE_NATIVE_WIN
} e_max_path_styles;
#define PATH_STYLE_MAX_PLAT PATH_STYLE_SLASH
#define PATH_STYLE_NATIVE_PLAT PATH_STYLE_SLASH

typedef enum {
    PATH_TYPE_IGNORE = 0,
    PATH_TYPE_ABSOLUTE,
    PATH_TYPE_RELATIVE,
    PATH_TYPE_BOOT,
    PATH_TYPE_C74,
    PATH_TYPE_PATH,
    PATH_TYPE_DESKTOP,
    PATH_TYPE_TILDE,
    PATH_TYPE_TEMPFOLDER,
    PATH_TYPE_USERMAX,
    PATH_TYPE_MAXDB,
    PATH_TYPE_PLUGIN,
    PATH_TYPE_PACKAGE
} e_max_path_types;

typedef enum {
    PATH_FILEINFO_ALIAS = 1,
    PATH_FILEINFO_FOLDER = 2,
    PATH_FILEINFO_PACKAGE = 4
} e_max_fileinfo_flags;
#define FILEINFO_ALIAS PATH_FILEINFO_ALIAS
#define FILEINFO_FOLDER PATH_FILEINFO_FOLDER

typedef enum {
    PATH_REPORTPACKAGEASFOLDER = 1,
    PATH_FOLDER_SNIFF = 2,
    PATH_NOALIASRESOLUTION = 4
} e_max_path_folder_flags;

typedef enum {
    PATH_READ_PERM = 1,
    PATH_WRITE_PERM = 2,
    PATH_RW_PERM = 3
} e_max_openfile_permissions;
#define READ_PERM PATH_READ_PERM
#define WRITE_PERM PATH_WRITE_PERM
#define RW_PERM PATH_RW_PERM

enum { PATH_DEFAULT_PATHNAME_COUNT = 16 };

typedef enum {
    PATH_STARTUP_PATH = 0,
    PATH_SEARCH_PATH,
    PATH_ACTION_PATH,
    PATH_HELP_PATH
} e_max_path_indices;
#define STARTUP_PATH PATH_STARTUP_PATH
#define SEARCH_PATH PATH_SEARCH_PATH
#define ACTION_PATH PATH_ACTION_PATH
#define HELP_PATH PATH_HELP_PATH

enum {
    COLLECTIVE_NONE = 0,
    COLLECTIVE_FILECOPY = 1,
    COLLECTIVE_COPYTOMADEFOLDER = 2,
    COLLECTIVE_EXTRACTTOTEMPFOLDER = 4
};

enum { TYPELIST_SIZE = 32 };

typedef enum {
    TYPELIST_MAXFILES = 1,
    TYPELIST_EXTERNS = 2,
    TYPELIST_COLLECTIVES = 4,
    TYPELIST_MAXFORLIVE = 8,
    TYPELIST_SNAPSHOTS = 16,
    TYPELIST_GENPATCHERS = 32,
    TYPELIST_SNIPPETS = 64
} e_max_typelists;

/* type is the four-letter kind the host gives the file by its extension (0 when it knows none);
 * creator and unused stay 0; flags holds PATH_FILEINFO_FOLDER for a folder. */
typedef struct _fileinfo {
    t_fourcc type;
    t_fourcc creator;
    t_uint32 unused;
    t_int32 flags;
} t_fileinfo;

/* The platform's record of a folder, kept for its layout; the host hands none out. */
typedef struct _path {
    void *p_name;
    long p_dirID;
    short p_vRefNum;
    short p_wd;
} t_path;

/* A list of folders the caller links together (l_path a path id, l_next the next or NULL), as
 * locatefile_pathlist and path_listcount take it. */
typedef struct _pathlink {
    short l_path;
    short l_ancestor;
    short l_temp;
    struct _pathlink *l_next;
    short l_parent;
    short l_recursive;
} t_pathlink;

typedef enum {
    PATH_FLAGS_RECURSIVE = 0x001,
    PATH_FLAGS_READONLY = 0x010,
    PATH_FLAGS_INCLUDEINCOLLECTIVE = 0x100
} e_max_searchpath_flags;

#if C74_PRAGMA_STRUCT_PACKPUSH
#pragma pack(pop)
#elif C74_PRAGMA_STRUCT_PACK
#pragma pack()
#endif
#endif

BEGIN_USING_C_LINKAGE

/* Asks the user for a file to save. name comes in as the default file name and goes out as the
 * chosen one; *vol is the chosen folder's path id. Answers 0 when confirmed, non-zero when
 * cancelled. */
short saveasdialog_extended(char *name, short *vol, t_fourcc *type, t_fourcc *typelist,
                            short numtypes);
/* The dialogs declared with the old calls in ext_proto.h (open_dialog, saveas_dialog and their
 * settings) are answered the same way: src/system/file_dialogs.cpp. */
/* The full host path of file in the folder path (the file need not exist): 0 on success. */
short path_topotentialname(C74_CONST short path, C74_CONST char *file, char *name, short check);
/* The file-system path of file in the folder path (the file need not exist; an empty file names
 * the folder itself): MAX_ERR_NONE on success. */
t_max_err path_toabsolutesystempath(C74_CONST short in_path, C74_CONST char *in_filename,
                                    char *out_filepath);
/* The path id of a folder given as a host or file-system path, creating one when new. */
short path_frompathname(C74_CONST char *name, short *path, char *filename);

/* ---- finding files ---- */
/* locatefile, locatefiletype, locatefilelist, locatefile_pathlist, path_absolutepath,
 * path_nameinpath, nameinpath, the default folder, path_addsearchpath, path_listcount:
 * src/system/path_search.cpp */
/* Each looks in the default folder (path_setdefault) first, then where locatefile_extended
 * looks; 0 when found. A typelist of numtypes > 0 takes only files of those kinds; filetype 0
 * takes any. locatefile's *binflag is 1 for a 'maxb' file, else 0. */
short locatefile(C74_CONST char *name, short *outvol, short *binflag);
short locatefiletype(C74_CONST char *name, short *outvol, t_fourcc filetype, t_fourcc creator);
short locatefilelist(char *name, short *outvol, t_fourcc *outtype, t_fourcc *filetypelist,
                     short numtypes);
/* Only in the folders of list, in its order. */
short locatefile_pathlist(t_pathlink *list, char *name, short *outvol, t_fourcc *outtype,
                          t_fourcc *filetypelist, short numtypes);
long path_listcount(t_pathlink *list);
/* The file found as locatefile_extended finds it, as a file-system path: MAX_ERR_NONE, or
 * MAX_ERR_GENERIC with *returned_path the empty symbol. */
t_max_err path_absolutepath(t_symbol **returned_path, const t_symbol *s,
                            const t_fourcc *filetypelist, short numtypes);
/* 0 when name is a file or folder in path, with *ref that path. */
short path_nameinpath(C74_CONST char *name, C74_CONST short path, short *ref);
short nameinpath(const char *name, short *ref);
/* The folder searched before the search path: 0 (none) until set. recursive is not followed:
 * only the folder itself is searched. */
void path_setdefault(short path, short recursive);
short path_getdefault(void);
short defvolume(void);
/* The folder joins the search path (parent is not looked at). */
void path_addsearchpath(short path, short parent);

/* Finds a file by name: name as a path itself, else in the default folder (path_setdefault),
 * else in the folders externals are searched in.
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

/* ---- folders, names, kinds and dates ---- */
/* src/system/path_info.cpp */
/* The folder of the running program, and the same for the support folder (the host has no
 * resources folder of its own). */
short path_getapppath(void);
short path_getsupportpath(void);
/* $HOME/Documents/Max 9 or Max 8 when there, else as path_userdocfolder. */
short path_usermaxfolder(void);
/* The last part of a path (the text after the last "/", or after the volume's ":"). */
void path_namefrompathname(char *pathname, char *name);
/* The id of the folder name inside path (which must exist): 0 on success. */
short C74_MUST_CHECK path_getpath(short path, const char *name, short *outpath);
/* The folder's own name and its parent's id: 0 on success, 1 for a root or an unknown id. */
short path_getname(short path, char *name, short *outpath);
/* The file need not exist; the folder is made known as path_frompathname makes it. */
short path_frompotentialpathname(C74_CONST char *name, short *path, char *filename);
/* UTF-16 names (NUL-ended): with check non-zero the file must exist. The name given out is
 * for the caller to sysmem_freeptr; *outlen its count of code units. */
short path_topotentialunicodename(short path, char *file, unsigned short **name, long *outlen,
                                  short check);
short path_fromunicodepathname(unsigned short *name, short *path, char *filename, short check);
/* The kind (by extension) and whether it is a folder; 0 when the file is there. sniff is not
 * followed: the host reads no file to guess its kind. A typelist narrows nothing here. */
short path_fileinfo(C74_CONST char *name, C74_CONST short path, t_fileinfo *info);
short path_extendedfileinfo(C74_CONST char *name, short path, t_fileinfo *info,
                            C74_CONST t_fourcc *typelist, short numtypes, short sniff);
/* Seconds since 1970, as path_getfilemoddate. Creation is the file's birth time where the file
 * system keeps one, else its last status change. */
short path_getmoddate(short path, t_ptr_uint *date);
short path_getfilecreationdate(C74_CONST char *filename, C74_CONST short path, t_ptr_uint *date);
short path_getfiledatesandsize(C74_CONST char *filename, short path, t_uint64 *create,
                               t_uint64 *mod, t_uint64 *access, t_uint64 *size);
/* Non-zero when testvol is topvol or a folder inside it. */
char path_inpath(short testvol, short topvol);
/* PATH_STYLE_SLASH always ("/" separates), and '/'. */
short path_getstyle(char *name);
char path_getseparator(char *name);
/* No file has a resource fork here: 0. */
short path_fileisresource(char *name, short path);
/* src (a host or file-system path) in the style and type asked: PATH_TYPE_BOOT drops the volume
 * ("Vol:/a" is "/a"), PATH_TYPE_TILDE writes the home folder as "~", the other types keep the
 * path absolute; PATH_STYLE_COLON writes ":" between folders, PATH_STYLE_NATIVE_WIN "\\". dst
 * holds MAX_PATH_CHARS; 0 on success. */
short path_nameconform(C74_CONST char *src, char *dst, long style, long type);

/* ---- copying, new folders, resource files ---- */
/* src/system/path_copy.cpp */
/* dstname NULL or empty keeps srcname. A file already there is not replaced: refused. */
short path_copyfile(short srcpath, char *srcname, short dstpath, char *dstname);
/* Into the temporary folder under a name no file has there yet (outname MAX_FILENAME_CHARS). */
short path_copytotempfile(short srcpath, char *srcname, short *outpath, char *outname);
/* srcpath's contents into a new folder dstname of dstpath; recurse copies its folders too. */
short path_copyfolder(short srcpath, short dstpath, const char *dstname, long recurse,
                      short *newpath);
/* As path_createfolder, except that a folder already there is refused. */
short path_createnewfolder(short path, const char *name, short *newpath);
/* No resource forks here: the file is made as path_createsysfile makes it. */
short path_createressysfile(C74_CONST char *name, C74_CONST short path, t_fourcc type,
                            t_filehandle *ref);

END_USING_C_LINKAGE

#endif
