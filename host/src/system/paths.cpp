// Path ids and full path names of files in known folders.
#include "ext_path.h"
#include "system/path_table.h"

#include <cstring>
#include <new>
#include <string>

extern "C" {

// As path_topotentialname, in the file system's own form: "Volume:/dir" is "/dir". An unknown id
// or a result too long for MAX_PATH_CHARS answers MAX_ERR_GENERIC with out_filepath empty.
t_max_err path_toabsolutesystempath(const short in_path, const char *in_filename,
                                    char *out_filepath) {
    if (!out_filepath)
        return MAX_ERR_INVALID_PTR;
    out_filepath[0] = '\0';
    const std::string *folder = maxhost::folderOf(in_path);
    if (!folder)
        return MAX_ERR_GENERIC;
    try {
        std::string full = maxhost::fileSystemPath(*folder);
        if (in_filename && in_filename[0]) {
            if (full.empty() || full.back() != '/')
                full += '/';
            full += in_filename;
        }
        if (full.size() >= MAX_PATH_CHARS)
            return MAX_ERR_GENERIC;
        std::memcpy(out_filepath, full.c_str(), full.size() + 1);
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

// The file need not exist, and check is not looked at. An unknown path id, or a result that
// would not fit in MAX_PATH_CHARS (with its terminating NUL), answers 1 and leaves name empty.
short path_topotentialname(const short path, const char *file, char *name, short) {
    if (!name)
        return 1;
    name[0] = '\0';
    const std::string *folder = maxhost::folderOf(path);
    if (!folder)
        return 1;
    try {
        std::string full = *folder;
        if (file && file[0]) {
            if (full.back() != '/')
                full += '/';
            full += file;
        }
        if (full.size() >= MAX_PATH_CHARS)
            return 1;
        std::memcpy(name, full.c_str(), full.size() + 1);
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return 0;
}

// name is a host path ("Volume:/dir/file") or a file-system path ("/dir/file"). A name ending
// in "/", or a file-system path of an existing folder, is a folder: *path is its id and
// filename (when given) is left empty. Otherwise *path is the id of the folder the file is in
// and filename gets the file's name; filename must hold MAX_FILENAME_CHARS, and a longer name
// answers 1. Any other name answers 1 too, with nothing written but an empty filename.
short path_frompathname(const char *name, short *path, char *filename) {
    if (filename)
        filename[0] = '\0';
    if (!name || !path)
        return 1;
    try {
        std::string folder, file;
        if (!maxhost::splitNamedPath(name, folder, file))
            return 1;
        if (file.size() >= MAX_FILENAME_CHARS)
            return 1;
        const short id = maxhost::folderId(folder);
        if (id == 0)
            return 1;
        *path = id;
        if (filename)
            std::memcpy(filename, file.c_str(), file.size() + 1);
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return 0;
}

} // extern "C"
