// Files found by name and opened by folder id, read and written through a handle.
#include "ext.h"
#include "system/file_handle.h"
#include "system/path_table.h"
#include "system/search_paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Turns a folder id plus a name into a file-system path and puts C streams on such paths behind a
// t_filehandle. The lookups, locatefile_extended and path_resolvefile, end in settle, whose id and
// bare name are the pair that the open, create and date calls take through fileIn. A handle made
// by openHandle carries its stream and position through the sysfile calls until sysfile_close ends
// it. Folder listing stands apart: path_openfolder takes a snapshot, path_foldernextfile steps
// through it and path_closefolder frees it. Functions that build strings catch std::bad_alloc and
// answer with an error.
std::string joined(const std::string &folder, const std::string &name) {
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The file-system path of name in the folder of id, or "" for an unknown id.
std::string fileIn(short id, const char *name) {
    const std::string *folder = maxhost::folderOf(id);
    if (!folder || !name)
        return std::string();
    return joined(maxhost::fileSystemPath(*folder), name);
}

// stat follows links, so a link to a file counts; a folder, a device or a missing path does not.
bool isRegularFile(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Gives the file's folder an id and puts its own name in name; false when either cannot be.
bool settle(const std::string &path, char *name, short *outvol) {
    std::string folder, file;
    // The terminating zero needs a place too: were the limit 8, a name of 7 characters would fit
    // and one of 8 would be refused.
    if (!maxhost::splitPath(path, folder, file) || file.size() >= MAX_FILENAME_CHARS)
        return false;
    const short id = maxhost::folderId(folder);
    if (id == 0)
        return false;
    if (outvol)
        *outvol = id;
    // Written only after every check has passed, so a failed call leaves the caller's name as it
    // was.
    std::memcpy(name, file.c_str(), file.size() + 1);
    return true;
}

t_filehandle openHandle(const std::string &path, const char *mode) {
    std::FILE *f = std::fopen(path.c_str(), mode);
    if (!f)
        return nullptr;
    auto *h = new (std::nothrow) _filestruct{f};
    // Without a record nobody could close the stream later, so it is closed here and the caller
    // gets null.
    if (!h)
        std::fclose(f);
    return h;
}

// A listing in progress: next is the index of the entry to hand out next, and equals the size once
// all are used.
struct Folder {
    std::vector<std::pair<std::string, bool>> entries; // name, is a folder
    size_t next = 0;
};

} // namespace

extern "C" {

short locatefile_extended(char *name, short *outvol, t_fourcc *outtype,
                          const t_fourcc *filetypelist, short numtypes) {
    (void)filetypelist;
    (void)numtypes;
    if (outtype)
        *outtype = 0;
    if (!name || !name[0])
        return 1;
    try {
        // A copy, because settle writes its result over name.
        const std::string asked = name;
        if (asked[0] == '/' || maxhost::isAbsolutePath(asked)) {
            std::string folder, file;
            if (!maxhost::splitPath(asked, folder, file))
                return 1;
            const std::string path = joined(maxhost::fileSystemPath(folder), file);
            return isRegularFile(path) && settle(path, name, outvol) ? 0 : 1;
        }
        // The default folder (path_setdefault) first, as the platform searches it first.
        if (const std::string *preferred = maxhost::folderOf(path_getdefault())) {
            const std::string path = joined(maxhost::fileSystemPath(*preferred), asked);
            // The first match ends the search even when settle then fails; a later folder is not
            // tried in its place.
            if (isRegularFile(path))
                return settle(path, name, outvol) ? 0 : 1;
        }
        for (const std::string &folder : maxhost::searchFolders()) {
            const std::string path = joined(folder, asked);
            if (isRegularFile(path))
                return settle(path, name, outvol) ? 0 : 1;
        }
    } catch (const std::bad_alloc &) {
    }
    return 1;
}

// name is both input and output: "sub/a.txt" comes back as "a.txt", with the id of the subfolder
// in outpath.
short path_resolvefile(char *name, const short path, short *outpath) {
    if (!name)
        return 1;
    try {
        const std::string full = fileIn(path, name);
        if (full.empty() || !isRegularFile(full))
            return 1;
        return settle(full, name, outpath) ? 0 : 1;
    } catch (const std::bad_alloc &) {
        return 1;
    }
}

// Both modes need the file to exist; path_createsysfile is the call that makes one. Past the first
// check, *ref is null on every failure.
short path_opensysfile(const char *name, const short path, t_filehandle *ref, short perm) {
    if (!ref)
        return 1;
    *ref = nullptr;
    try {
        const std::string full = fileIn(path, name);
        if (full.empty())
            return 1;
        // Writing opens the file as it is (not emptied), as reading and writing does.
        const char *mode = perm == PATH_READ_PERM ? "rb" : "r+b";
        *ref = openHandle(full, mode);
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return *ref ? 0 : 1;
}

// An existing file is emptied; the type is not kept (the file system has none).
short path_createsysfile(const char *name, short path, t_fourcc type, t_filehandle *ref) {
    (void)type;
    if (!ref)
        return 1;
    *ref = nullptr;
    try {
        const std::string full = fileIn(path, name);
        if (full.empty())
            return 1;
        *ref = openHandle(full, "w+b");
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return *ref ? 0 : 1;
}

// The date is st_mtime, in seconds since the Unix epoch; *date is left alone on failure.
short path_getfilemoddate(const char *filename, const short path, t_ptr_uint *date) {
    if (!date)
        return 1;
    try {
        const std::string full = fileIn(path, filename);
        struct stat st;
        if (full.empty() || ::stat(full.c_str(), &st) != 0)
            return 1;
        *date = static_cast<t_ptr_uint>(st.st_mtime);
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return 0;
}

t_max_err sysfile_close(t_filehandle f) {
    if (!f)
        return MAX_ERR_INVALID_PTR;
    // fclose writes out what is still buffered, so a failed write may show only here. The stream
    // and the record are gone whatever the result, and f must not be used again.
    const int err = std::fclose(f->file);
    delete f;
    return err == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err sysfile_read(t_filehandle f, t_ptr_size *count, void *bufptr) {
    if (!f || !count || (*count && !bufptr))
        return MAX_ERR_INVALID_PTR;
    const size_t wanted = *count;
    *count = std::fread(bufptr, 1, wanted, f->file);
    // A short read at the end of the file is no error: asking for 100 bytes with 40 left gives
    // *count 40 and MAX_ERR_NONE.
    return *count == wanted || std::feof(f->file) ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err sysfile_write(t_filehandle f, t_ptr_size *count, const void *bufptr) {
    if (!f || !count || (*count && !bufptr))
        return MAX_ERR_INVALID_PTR;
    const size_t wanted = *count;
    *count = std::fwrite(bufptr, 1, wanted, f->file);
    return *count == wanted ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err sysfile_geteof(t_filehandle f, t_ptr_size *logeof) {
    if (!f || !logeof)
        return MAX_ERR_INVALID_PTR;
    // Bytes still in the stream's buffer are not in the size fstat reports, so they are written
    // out first.
    std::fflush(f->file);
    if (fileno(f->file) < 0) {
        // A file on memory (sysfile_openhandle) has no descriptor: its end is found by seeking.
        const long here = std::ftell(f->file);
        if (here < 0 || std::fseek(f->file, 0, SEEK_END) != 0)
            return MAX_ERR_GENERIC;
        const long end = std::ftell(f->file);
        // The position is put back before end is checked, so that a failed ftell does not leave
        // the stream at its end.
        std::fseek(f->file, here, SEEK_SET);
        if (end < 0)
            return MAX_ERR_GENERIC;
        *logeof = static_cast<t_ptr_size>(end);
        return MAX_ERR_NONE;
    }
    struct stat st;
    if (::fstat(fileno(f->file), &st) != 0)
        return MAX_ERR_GENERIC;
    *logeof = static_cast<t_ptr_size>(st.st_size);
    return MAX_ERR_NONE;
}

t_max_err sysfile_seteof(t_filehandle f, t_ptr_size logeof) {
    if (!f)
        return MAX_ERR_INVALID_PTR;
    // Flushed first, or bytes buffered earlier could be written after the cut and lengthen the
    // file again. The stream's position does not move.
    std::fflush(f->file);
    return ::ftruncate(fileno(f->file), static_cast<off_t>(logeof)) == 0 ? MAX_ERR_NONE
                                                                         : MAX_ERR_GENERIC;
}

t_max_err sysfile_getpos(t_filehandle f, t_ptr_size *filepos) {
    if (!f || !filepos)
        return MAX_ERR_INVALID_PTR;
    const long pos = std::ftell(f->file);
    if (pos < 0)
        return MAX_ERR_GENERIC;
    *filepos = static_cast<t_ptr_size>(pos);
    return MAX_ERR_NONE;
}

t_max_err sysfile_setpos(t_filehandle f, t_sysfile_pos_mode mode, t_ptr_int offset) {
    if (!f)
        return MAX_ERR_INVALID_PTR;
    // From the end, a negative offset goes back into the file: -10 is ten bytes before it. Any
    // mode but the two named here counts from the start.
    const int whence = mode == SYSFILE_FROMLEOF   ? SEEK_END
                       : mode == SYSFILE_FROMMARK ? SEEK_CUR
                                                  : SEEK_SET;
    return std::fseek(f->file, static_cast<long>(offset), whence) == 0 ? MAX_ERR_NONE
                                                                       : MAX_ERR_GENERIC;
}

// Reads from the current position, not from the start of the file, and replaces the handle's
// content.
t_max_err sysfile_readtextfile(t_filehandle f, t_handle htext, t_ptr_size maxlen,
                               t_sysfile_text_flags flags) {
    if (!f || !htext)
        return MAX_ERR_INVALID_PTR;
    std::string text;
    try {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f->file)) > 0) {
            text.append(buf, n);
            // maxlen limits the bytes read, before line breaks are converted and without the
            // terminator; 0 means no limit. With maxlen 4, "ab\r\ncd" is cut to "ab\r\n" and gives
            // the three bytes "ab\n" by default, while TEXT_LB_PC keeps four.
            if (maxlen && text.size() >= maxlen) {
                text.resize(maxlen);
                break;
            }
        }
        // Every line break read as one, then written as asked.
        std::string lines;
        const char *lb = (flags & TEXT_LB_PC) ? "\r\n" : (flags & TEXT_LB_MAC) ? "\r" : "\n";
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' || text[i] == '\n') {
                // Skipping the second half of a pair keeps "\r\n" one break, while "\n\r" counts
                // as two.
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                lines += lb;
            } else {
                lines += text[i];
            }
        }
        if (flags & TEXT_NULL_TERMINATE)
            lines += '\0';
        const t_max_err err = sysmem_resizehandle(htext, lines.size());
        if (err != MAX_ERR_NONE)
            return err;
        // *htext is read only after the resize, which may have moved the block.
        if (!lines.empty())
            std::memcpy(*htext, lines.data(), lines.size());
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

void *path_openfolder(short path) {
    const std::string *folder = maxhost::folderOf(path);
    if (!folder)
        return nullptr;
    auto *it = new (std::nothrow) Folder;
    if (!it)
        return nullptr;
    try {
        const std::string dir = maxhost::fileSystemPath(*folder);
        DIR *d = ::opendir(dir.c_str());
        if (!d) {
            delete it;
            return nullptr;
        }
        while (dirent *e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            struct stat st;
            const bool isFolder =
                ::stat(joined(dir, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            it->entries.emplace_back(name, isFolder);
        }
        ::closedir(d);
        // readdir promises no order. Sorting compares names byte by byte, so "B" comes before "a".
        std::sort(it->entries.begin(), it->entries.end());
    } catch (const std::bad_alloc &) {
        delete it;
        return nullptr;
    }
    return it;
}

short path_foldernextfile(void *xx, t_fourcc *filetype, char *name, short descend) {
    (void)descend;
    auto *it = static_cast<Folder *>(xx);
    if (!it || !name)
        return 0;
    while (it->next < it->entries.size()) {
        // next moves on before the length check, so a name that is too long is passed over once
        // and cannot stall the loop.
        const auto &e = it->entries[it->next++];
        if (e.first.size() >= MAX_FILENAME_CHARS)
            continue; // a name no caller's buffer holds
        std::memcpy(name, e.first.c_str(), e.first.size() + 1);
        if (filetype)
            *filetype = e.second ? 0x666f6c64 /* 'fold' */ : 0;
        return 1;
    }
    return 0;
}

// The cast back gives delete the real type, so the entries are destroyed too; null is accepted.
void path_closefolder(void *x) {
    delete static_cast<Folder *>(x);
}

} // extern "C"
