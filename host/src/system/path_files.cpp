// Files and folders by path id: the full name of a file, whether it is there, its size,
// deleting and renaming it, making a folder, the system's temporary, desktop and documents
// folders, and a path split into its folder and file.
#include "ext_path.h"
#include "system/path_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The file-system path of the file in the folder of that id; false for an id never given out,
// a name with a "/" in it (a file name, not a path) or one too long.
bool fileIn(short path, const char *file, std::string &out) {
    const std::string *folder = maxhost::folderOf(path);
    if (!folder || !file || std::strchr(file, '/'))
        return false;
    try {
        out = maxhost::fileSystemPath(*folder);
        if (file[0]) {
            if (out.empty() || out.back() != '/')
                out += '/';
            out += file;
        }
    } catch (const std::bad_alloc &) {
        return false;
    }
    return out.size() < MAX_PATH_CHARS;
}

// The id of an existing folder of the file system; 0 when it is not one.
short folderPath(const std::string &dir) {
    struct stat st;
    if (dir.empty() || stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    return maxhost::folderId(dir);
}

// $HOME/<sub> when it is a folder, else $HOME itself (a headless machine often has no desktop).
short homeFolder(const char *sub) {
    const char *home = std::getenv("HOME");
    if (!home || !*home)
        return 0;
    const std::string base = home;
    const short inside = folderPath(base + "/" + sub);
    return inside ? inside : folderPath(base);
}

} // namespace

extern "C" {

// 0 on success, as the platform's path calls answer; the name is the host path of the file.
short path_topathname(const short path, const char *file, char *name) {
    return path_topotentialname(path, file, name, 0);
}

long path_exists(short path, const char *filename) {
    std::string full;
    struct stat st;
    return fileIn(path, filename ? filename : "", full) && stat(full.c_str(), &st) == 0 ? 1 : 0;
}

short path_getfilesize(char *filename, short path, t_ptr_size *size) {
    std::string full;
    struct stat st;
    if (!size || !fileIn(path, filename, full) || stat(full.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        return 1;
    *size = static_cast<t_ptr_size>(st.st_size);
    return 0;
}

// A file or an empty folder; a folder with something in it is left, and so reported.
short path_deletefile(const char *name, const short path) {
    std::string full;
    if (!fileIn(path, name, full) || !name[0])
        return 1;
    return std::remove(full.c_str()) == 0 ? 0 : 1;
}

// A file already named newname is not replaced: refused, as losing it silently would be.
short path_renamefile(const char *name, const short path, const char *newname) {
    std::string from, to;
    struct stat st;
    if (!fileIn(path, name, from) || !fileIn(path, newname, to) || !name[0] || !newname[0])
        return 1;
    if (stat(to.c_str(), &st) == 0)
        return 1;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : 1;
}

// A folder that is there already is no failure: *newpath is its id.
short path_createfolder(const short path, const char *name, short *newpath) {
    std::string full;
    if (!newpath || !fileIn(path, name, full) || !name[0])
        return 1;
    *newpath = 0;
#ifdef _WIN32
    const int made = mkdir(full.c_str()); // Windows' mkdir takes no mode
#else
    const int made = mkdir(full.c_str(), 0777);
#endif
    if (made != 0 && errno != EEXIST)
        return 1;
    *newpath = folderPath(full);
    return *newpath ? 0 : 1;
}

short path_tempfolder(void) {
    const char *tmp = std::getenv("TMPDIR");
    const short id = tmp && *tmp ? folderPath(tmp) : 0;
    return id ? id : folderPath("/tmp");
}

short path_desktopfolder(void) {
    return homeFolder("Desktop");
}

short path_userdocfolder(void) {
    return homeFolder("Documents");
}

// At the last "/": the folder before it, the file after it (either may be empty). The platform
// gives the buffers no size: each is written to MAX_PATH_CHARS at most.
void path_splitnames(const char *pathname, char *foldername, char *filename) {
    if (foldername)
        foldername[0] = '\0';
    if (filename)
        filename[0] = '\0';
    if (!pathname)
        return;
    const char *slash = std::strrchr(pathname, '/');
    const char *file = slash ? slash + 1 : pathname;
    if (foldername && slash) {
        size_t n = static_cast<size_t>(slash - pathname);
        if (n == 0 || (n > 0 && pathname[n - 1] == ':'))
            ++n; // a root keeps its "/"
        n = n < MAX_PATH_CHARS ? n : MAX_PATH_CHARS - 1;
        std::memcpy(foldername, pathname, n);
        foldername[n] = '\0';
    }
    if (filename)
        std::snprintf(filename, MAX_PATH_CHARS, "%s", file);
}

} // extern "C"
