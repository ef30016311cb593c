// Finding files by name with the older calls and kinds of files: the default folder first, then
// where locatefile_extended looks; a caller's own list of folders; a file's absolute path.
#include "ext.h"
#include "ext_path.h"
#include "maxhost/host.h"
#include "system/file_types.h"
#include "system/path_table.h"

#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>

namespace {

short defaultFolder = 0; // path_setdefault's folder; 0 while none is set

constexpr t_fourcc kBinaryPatcher = 0x6d617862; // 'maxb'

bool existsIn(short path, const char *name, bool folderToo) {
    const std::string *folder = maxhost::folderOf(path);
    if (!folder || !name || !name[0])
        return false;
    std::string full = maxhost::fileSystemPath(*folder);
    if (full.empty() || full.back() != '/')
        full += '/';
    full += name;
    struct stat st;
    return ::stat(full.c_str(), &st) == 0 &&
           (S_ISREG(st.st_mode) || (folderToo && S_ISDIR(st.st_mode)));
}

// name in one folder, which may hold folders ("sub/file"): name becomes the file's own name.
bool findIn(short path, char *name, short *outvol, t_fourcc *outtype, const t_fourcc *types,
            short numtypes) {
    if (path == 0 || !existsIn(path, name, false))
        return false;
    char found[MAX_FILENAME_CHARS];
    if (std::strlen(name) >= sizeof found)
        return false;
    std::strcpy(found, name);
    short vol = 0;
    if (path_resolvefile(found, path, &vol) != 0)
        return false;
    const t_fourcc type = maxhost::fileTypeOfName(found);
    if (!maxhost::typeInList(type, types, numtypes))
        return false;
    std::strcpy(name, found);
    if (outvol)
        *outvol = vol;
    if (outtype)
        *outtype = type;
    return true;
}

// Where locatefile_extended looks (name as a path, the default folder, the search path), the
// file then held to the kinds asked for.
short locate(char *name, short *outvol, t_fourcc *outtype, const t_fourcc *types, short numtypes) {
    if (!name || !name[0])
        return 1;
    char copy[MAX_PATH_CHARS];
    if (std::strlen(name) >= sizeof copy)
        return 1;
    std::strcpy(copy, name);
    short vol = 0;
    if (locatefile_extended(copy, &vol, nullptr, nullptr, 0) != 0)
        return 1;
    const t_fourcc type = maxhost::fileTypeOfName(copy);
    if (!maxhost::typeInList(type, types, numtypes))
        return 1;
    std::strcpy(name, copy);
    if (outvol)
        *outvol = vol;
    if (outtype)
        *outtype = type;
    return 0;
}

} // namespace

extern "C" {

// name is const here, as the platform declares it: the file's own name is not written back.
short locatefile(const char *name, short *outvol, short *binflag) {
    char copy[MAX_PATH_CHARS];
    if (!name || std::strlen(name) >= sizeof copy)
        return 1;
    std::strcpy(copy, name);
    t_fourcc type = 0;
    if (locate(copy, outvol, &type, nullptr, 0) != 0)
        return 1;
    if (binflag)
        *binflag = type == kBinaryPatcher ? 1 : 0;
    return 0;
}

// The file system keeps no creator: it is not looked at.
short locatefiletype(const char *name, short *outvol, t_fourcc filetype, t_fourcc creator) {
    (void)creator;
    char copy[MAX_PATH_CHARS];
    if (!name || std::strlen(name) >= sizeof copy)
        return 1;
    std::strcpy(copy, name);
    return locate(copy, outvol, nullptr, filetype ? &filetype : nullptr, filetype ? 1 : 0);
}

short locatefilelist(char *name, short *outvol, t_fourcc *outtype, t_fourcc *filetypelist,
                     short numtypes) {
    return locate(name, outvol, outtype, filetypelist, numtypes);
}

short locatefile_pathlist(t_pathlink *list, char *name, short *outvol, t_fourcc *outtype,
                          t_fourcc *filetypelist, short numtypes) {
    if (!name || !name[0])
        return 1;
    for (t_pathlink *l = list; l; l = l->l_next)
        if (findIn(l->l_path, name, outvol, outtype, filetypelist, numtypes))
            return 0;
    return 1;
}

long path_listcount(t_pathlink *list) {
    long n = 0;
    for (t_pathlink *l = list; l; l = l->l_next)
        ++n;
    return n;
}

t_max_err path_absolutepath(t_symbol **returned_path, const t_symbol *s,
                            const t_fourcc *filetypelist, short numtypes) {
    if (!returned_path)
        return MAX_ERR_INVALID_PTR;
    *returned_path = gensym("");
    if (!s || !s->s_name[0])
        return MAX_ERR_GENERIC;
    char name[MAX_PATH_CHARS];
    if (std::strlen(s->s_name) >= sizeof name)
        return MAX_ERR_GENERIC;
    std::strcpy(name, s->s_name);
    short vol = 0;
    if (locate(name, &vol, nullptr, filetypelist, numtypes) != 0)
        return MAX_ERR_GENERIC;
    char full[MAX_PATH_CHARS];
    if (path_toabsolutesystempath(vol, name, full) != MAX_ERR_NONE)
        return MAX_ERR_GENERIC;
    *returned_path = gensym(full);
    return MAX_ERR_NONE;
}

short path_nameinpath(const char *name, const short path, short *ref) {
    if (!existsIn(path, name, true))
        return 1;
    if (ref)
        *ref = path;
    return 0;
}

short nameinpath(const char *name, short *ref) {
    return path_nameinpath(name, defaultFolder, ref);
}

// An id never given out leaves the default as it was: a folder that does not exist cannot be
// searched.
void path_setdefault(short path, short recursive) {
    (void)recursive;
    if (path == 0 || maxhost::folderOf(path))
        defaultFolder = path;
    else
        object_error(nullptr, "path_setdefault: %d is no known folder", path);
}

short path_getdefault(void) {
    return defaultFolder;
}

short defvolume(void) {
    return defaultFolder;
}

void path_addsearchpath(short path, short parent) {
    (void)parent;
    const std::string *folder = maxhost::folderOf(path);
    if (!folder) {
        object_error(nullptr, "path_addsearchpath: %d is no known folder", path);
        return;
    }
    maxhost_add_search_path(maxhost::fileSystemPath(*folder).c_str());
}

} // extern "C"
