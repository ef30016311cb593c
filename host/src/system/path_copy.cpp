// Copying files and folders by path id, new folders, and the files the platform would give a
// resource fork (here, plain files).
#include "ext.h"
#include "ext_path.h"
#include "system/path_table.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A name of one part: no "/" in it, not empty, not "." or "..".
bool plainName(const char *name) {
    return name && name[0] && !std::strchr(name, '/') && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

bool folderPath(short path, fs::path &out) {
    const std::string *folder = maxhost::folderOf(path);
    if (!folder)
        return false;
    out = maxhost::fileSystemPath(*folder);
    return true;
}

// Copies one file, never over one already there.
bool copyOne(const fs::path &from, const fs::path &to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec) || fs::exists(to, ec))
        return false;
    return fs::copy_file(from, to, fs::copy_options::none, ec) && !ec;
}

} // namespace

extern "C" {

short path_copyfile(short srcpath, char *srcname, short dstpath, char *dstname) {
    try {
        fs::path from, to;
        if (!plainName(srcname) || !folderPath(srcpath, from) || !folderPath(dstpath, to))
            return 1;
        const char *name = dstname && dstname[0] ? dstname : srcname;
        if (!plainName(name))
            return 1;
        return copyOne(from / srcname, to / name) ? 0 : 1;
    } catch (const std::bad_alloc &) {
        return 1;
    }
}

// The copy is named after the file, with a number before its extension when a file of that
// name is in the temporary folder already ("notes-2.txt"), so no file there is replaced.
short path_copytotempfile(short srcpath, char *srcname, short *outpath, char *outname) {
    try {
        const short temp = path_tempfolder();
        fs::path from, to;
        if (!plainName(srcname) || !folderPath(srcpath, from) || !folderPath(temp, to))
            return 1;
        const std::string base = srcname;
        const std::size_t dot = base.rfind('.');
        const std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
        const std::string ext = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
        for (int n = 1; n < 10000; ++n) {
            const std::string name = n == 1 ? base : stem + "-" + std::to_string(n) + ext;
            std::error_code ec;
            if (fs::exists(to / name, ec))
                continue;
            if (name.size() >= MAX_FILENAME_CHARS || !copyOne(from / srcname, to / name))
                return 1;
            if (outpath)
                *outpath = temp;
            if (outname)
                std::memcpy(outname, name.c_str(), name.size() + 1);
            return 0;
        }
    } catch (const std::bad_alloc &) {
    }
    return 1;
}

// A folder of the new name there already is refused, so nothing in it is mixed with the copy.
short path_copyfolder(short srcpath, short dstpath, const char *dstname, long recurse,
                      short *newpath) {
    try {
        fs::path from, to;
        if (!plainName(dstname) || !folderPath(srcpath, from) || !folderPath(dstpath, to))
            return 1;
        std::error_code ec;
        const fs::path target = to / dstname;
        if (!fs::is_directory(from, ec) || fs::exists(target, ec))
            return 1;
        // Into itself (or a folder inside it), a copy would meet its own copy as it goes.
        const fs::path source = fs::weakly_canonical(from, ec);
        const fs::path into = fs::weakly_canonical(to, ec);
        auto s = source.begin();
        auto i = into.begin();
        for (; s != source.end() && i != into.end() && *s == *i; ++s, ++i) {
        }
        if (recurse && s == source.end())
            return 1;
        fs::create_directory(target, ec);
        if (ec)
            return 1;
        if (recurse) {
            fs::copy(from, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
                     ec);
            if (ec)
                return 1;
        } else {
            // The files of the folder itself; its folders are left out.
            for (const fs::directory_entry &e : fs::directory_iterator(from, ec))
                if (e.is_regular_file(ec) && !copyOne(e.path(), target / e.path().filename()))
                    return 1;
            if (ec)
                return 1;
        }
        const short id = maxhost::folderId(target.string());
        if (!id)
            return 1;
        if (newpath)
            *newpath = id;
    } catch (const std::bad_alloc &) {
        return 1;
    } catch (const fs::filesystem_error &) {
        return 1;
    }
    return 0;
}

short path_createnewfolder(short path, const char *name, short *newpath) {
    if (!newpath || path_exists(path, name ? name : ""))
        return 1;
    return path_createfolder(path, name, newpath);
}

short path_createressysfile(const char *name, const short path, t_fourcc type, t_filehandle *ref) {
    return path_createsysfile(name, path, type, ref);
}

} // extern "C"
