// Folders by id and what the file system says of them: the program's folder, names and parents,
// kinds, dates, one folder inside another, UTF-16 names, and paths written in another style.
#include "ext.h"
#include "ext_path.h"
#include "system/file_types.h"
#include "system/path_table.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Joins a folder's host path and a file name for the calls below. A null or empty name gives the
// folder itself, which is how path_getmoddate asks about a folder. False means folderOf knows no
// folder by that id.
bool fullPath(short path, const char *file, std::string &out) {
    const std::string *folder = maxhost::folderOf(path);
    if (!folder)
        return false;
    out = maxhost::fileSystemPath(*folder);
    if (file && file[0]) {
        if (out.empty() || out.back() != '/')
            out += '/';
        out += file;
    }
    return true;
}

// Gives an id only to a folder that is on disk now. stat follows symbolic links, so a link to a
// folder counts as one. Callers take 0 as "no such folder".
short existingFolder(const std::string &dir) {
    struct stat st;
    if (dir.empty() || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    return maxhost::folderId(dir);
}

// Size counts the terminating zero, so text of exactly size bytes is refused. Nothing is cut
// short: either the whole text is written or out stays as it was.
bool copyOut(const std::string &text, char *out, std::size_t size) {
    if (!out || text.size() >= size)
        return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// Birth time where the file system keeps it (statx), else the last status change.
bool creationTime(const std::string &file, t_uint64 &when) {
#ifdef STATX_BTIME
    struct statx sx;
    // statx can succeed on a file system that keeps no birth time, so the returned mask has to be
    // tested before stx_btime means anything.
    if (::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
        when = static_cast<t_uint64>(sx.stx_btime.tv_sec);
        return true;
    }
#endif
    struct stat st;
    if (::stat(file.c_str(), &st) != 0)
        return false;
    when = static_cast<t_uint64>(st.st_ctime);
    return true;
}

// UTF-16 to UTF-8 and back; false on a lone surrogate.
bool utf16ToUtf8(const unsigned short *in, std::string &out) {
    for (; *in; ++in) {
        unsigned long c = *in;
        if (c >= 0xD800 && c < 0xDC00) {
            // In a terminated string in[1] is at worst the final zero, which fails this test, so a
            // high surrogate at the end is refused without reading past it.
            if (in[1] < 0xDC00 || in[1] >= 0xE000)
                return false;
            // Each surrogate carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600. The extra step of in then skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (in[1] - 0xDC00);
            ++in;
        } else if (c >= 0xDC00 && c < 0xE000) {
            return false;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Four bytes carry 3 + 6 + 6 + 6 bits: 0x1F600 becomes F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}

// Decodes one sequence per round: the high bits of the lead byte give the length n, and its low
// bits start the value. Text already appended to out stays there on false, so callers must drop
// it.
bool utf8ToUtf16(const std::string &in, std::u16string &out) {
    for (std::size_t i = 0; i < in.size();) {
        const unsigned char b = static_cast<unsigned char>(in[i]);
        unsigned long c;
        std::size_t n;
        if (b < 0x80) {
            c = b, n = 1;
        } else if ((b >> 5) == 6) {
            c = b & 0x1F, n = 2;
        } else if ((b >> 4) == 14) {
            c = b & 0x0F, n = 3;
        } else if ((b >> 3) == 30) {
            c = b & 0x07, n = 4;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below would
        // index past it.
        if (i + n > in.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const unsigned char f = static_cast<unsigned char>(in[i + k]);
            // Continuation bytes have the form 10xxxxxx; each adds six bits to c.
            if ((f >> 6) != 2)
                return false;
            c = (c << 6) | (f & 0x3F);
        }
        i += n;
        if (c >= 0x10000) {
            // The reverse of the pairing in utf16ToUtf8: 0x1F600 - 0x10000 = 0xF600, whose top ten
            // bits give D83D and low ten bits DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return true;
}

} // namespace

extern "C" {

// Finds the running executable, cuts off its file name and answers the id of the folder left, or 0
// when the system does not tell.
short path_getapppath(void) {
#ifdef _WIN32
    // The program's file as the system names it, in UTF-8 with forward slashes as host paths
    // have them.
    wchar_t wide[MAX_PATH_CHARS];
    const DWORD w = GetModuleFileNameW(nullptr, wide, MAX_PATH_CHARS);
    // A result equal to the buffer size means that the name was cut, so it is refused too.
    if (w == 0 || w >= MAX_PATH_CHARS)
        return 0;
    char exe[4 * MAX_PATH_CHARS];
    // The length w is passed without the terminator, so n counts only text and exe is not
    // terminated; the string is built from n. A UTF-16 unit needs at most three bytes in UTF-8, so
    // four per unit is room enough.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(w), exe, sizeof exe,
                                      nullptr, nullptr);
    if (n <= 0)
        return 0;
    std::string path(exe, static_cast<std::size_t>(n));
    for (char &c : path)
        if (c == '\\')
            c = '/';
#else
    char exe[PATH_MAX];
    // readlink writes no terminating zero, so the string below takes its length from n.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return 0;
    std::string path(exe, static_cast<std::size_t>(n));
#endif
    const std::size_t slash = path.rfind('/');
    // For a program directly in the root, as "/prog", the cut would leave an empty string, which
    // existingFolder refuses; "/" is passed instead.
    return existingFolder(slash == 0 ? "/" : path.substr(0, slash));
}

short path_getsupportpath(void) {
    return path_getapppath();
}

// The first of the two folders that exists wins, the newer one being tried first. Otherwise the
// answer is the documents folder, which itself falls back to $HOME.
short path_usermaxfolder(void) {
    const char *home = std::getenv("HOME");
    if (home && *home) {
        for (const char *sub : {"/Documents/Max 9", "/Documents/Max 8"}) {
            const short id = existingFolder(std::string(home) + sub);
            if (id)
                return id;
        }
    }
    return path_userdocfolder();
}

// The platform gives name no size: at most MAX_FILENAME_CHARS is written.
void path_namefrompathname(char *pathname, char *name) {
    if (!name)
        return;
    name[0] = '\0';
    if (!pathname)
        return;
    const char *slash = std::strrchr(pathname, '/');
    const char *colon = std::strrchr(pathname, ':');
    // A slash counts before a colon: "Vol:/a/b" gives "b", "Vol:b" gives "b", and "a/b:c" gives
    // "b:c".
    const char *after = slash ? slash + 1 : colon ? colon + 1 : pathname;
    std::strncpy(name, after, MAX_FILENAME_CHARS - 1);
    // strncpy leaves out the terminator when the text fills its limit, so a long name is cut and
    // ended here.
    name[MAX_FILENAME_CHARS - 1] = '\0';
}

short path_getpath(short path, const char *name, short *outpath) {
    std::string full;
    if (!outpath || !name || !name[0] || !fullPath(path, name, full))
        return 1;
    const short id = existingFolder(full);
    if (!id)
        return 1;
    *outpath = id;
    return 0;
}

// Answers the folder's own name and its parent's id. Both outputs are written only after every
// check has passed, so a failure leaves them alone.
short path_getname(short path, char *name, short *outpath) {
    const std::string *folder = maxhost::folderOf(path);
    if (!folder)
        return 1;
    std::string parent, own;
    if (!maxhost::splitPath(*folder, parent, own) || own.empty() ||
        own.size() >= MAX_FILENAME_CHARS)
        return 1; // a root has no name and no parent
    const short id = maxhost::folderId(parent);
    if (!id)
        return 1;
    if (name)
        std::memcpy(name, own.c_str(), own.size() + 1);
    if (outpath)
        *outpath = id;
    return 0;
}

short path_frompotentialpathname(const char *name, short *path, char *filename) {
    return path_frompathname(name, path, filename);
}

// On success *name is a new zero-terminated block from sysmem_newptr, handed to the caller. outlen
// counts UTF-16 units without the terminator, so a character outside the basic plane counts as
// two. With check set, the file must exist.
short path_topotentialunicodename(short path, char *file, unsigned short **name, long *outlen,
                                  short check) {
    if (!name)
        return 1;
    *name = nullptr;
    if (outlen)
        *outlen = 0;
    char full[MAX_PATH_CHARS];
    if (path_topotentialname(path, file, full, 0) != 0)
        return 1;
    if (check && !path_exists(path, file ? file : ""))
        return 1;
    try {
        std::u16string wide;
        if (!utf8ToUtf16(full, wide))
            return 1;
        auto *out = reinterpret_cast<unsigned short *>(
            sysmem_newptr((wide.size() + 1) * sizeof(unsigned short)));
        if (!out)
            return 1;
        for (std::size_t i = 0; i < wide.size(); ++i)
            out[i] = static_cast<unsigned short>(wide[i]);
        out[wide.size()] = 0;
        *name = out;
        if (outlen)
            *outlen = static_cast<long>(wide.size());
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return 0;
}

short path_fromunicodepathname(unsigned short *name, short *path, char *filename, short check) {
    if (filename)
        filename[0] = '\0';
    if (!name || !path)
        return 1;
    try {
        std::string utf8;
        if (!utf16ToUtf8(name, utf8))
            return 1;
        short id = 0;
        // Parsed into locals first, so that *path changes only once the name has also passed the
        // existence check. The caller's filename needs room for MAX_FILENAME_CHARS.
        char file[MAX_FILENAME_CHARS];
        if (path_frompathname(utf8.c_str(), &id, file) != 0)
            return 1;
        if (check && !path_exists(id, file))
            return 1;
        *path = id;
        if (filename)
            std::strcpy(filename, file);
    } catch (const std::bad_alloc &) {
        return 1;
    }
    return 0;
}

short path_extendedfileinfo(const char *name, short path, t_fileinfo *info,
                            const t_fourcc *typelist, short numtypes, short sniff) {
    (void)typelist;
    (void)numtypes;
    (void)sniff;
    std::string full;
    struct stat st;
    if (!info || !name || !fullPath(path, name, full) || ::stat(full.c_str(), &st) != 0)
        return 1;
    // Fields not set below read as 0. Info is cleared only after stat has succeeded, so a failed
    // call leaves it untouched.
    std::memset(info, 0, sizeof *info);
    if (S_ISDIR(st.st_mode)) {
        info->type = 0x666f6c64; // 'fold', as path_foldernextfile names a folder
        info->flags = PATH_FILEINFO_FOLDER;
    } else {
        // The type comes from the name alone; the file is not opened.
        info->type = maxhost::fileTypeOfName(name);
    }
    return 0;
}

short path_fileinfo(const char *name, const short path, t_fileinfo *info) {
    return path_extendedfileinfo(name, path, info, nullptr, 0, 0);
}

short path_getmoddate(short path, t_ptr_uint *date) {
    std::string full;
    struct stat st;
    if (!date || !fullPath(path, "", full) || ::stat(full.c_str(), &st) != 0)
        return 1;
    *date = static_cast<t_ptr_uint>(st.st_mtime);
    return 0;
}

short path_getfilecreationdate(const char *filename, const short path, t_ptr_uint *date) {
    std::string full;
    t_uint64 when = 0;
    if (!date || !filename || !fullPath(path, filename, full) || !creationTime(full, when))
        return 1;
    *date = static_cast<t_ptr_uint>(when);
    return 0;
}

short path_getfiledatesandsize(const char *filename, short path, t_uint64 *create, t_uint64 *mod,
                               t_uint64 *access, t_uint64 *size) {
    std::string full;
    struct stat st;
    if (!filename || !fullPath(path, filename, full) || ::stat(full.c_str(), &st) != 0)
        return 1;
    t_uint64 born = 0;
    // The result is not tested: born stays 0 when no time could be had, and the other values are
    // still given.
    creationTime(full, born);
    if (create)
        *create = born;
    if (mod)
        *mod = static_cast<t_uint64>(st.st_mtime);
    if (access)
        *access = static_cast<t_uint64>(st.st_atime);
    if (size)
        *size = static_cast<t_uint64>(st.st_size);
    return 0;
}

char path_inpath(short testvol, short topvol) {
    const std::string *test = maxhost::folderOf(testvol);
    const std::string *top = maxhost::folderOf(topvol);
    if (!test || !top)
        return 0;
    // Host paths are compared as text, without resolving links. A folder counts as being inside
    // itself.
    const std::string a = maxhost::fileSystemPath(*test), b = maxhost::fileSystemPath(*top);
    if (a == b)
        return 1;
    // The closing "/" keeps "/a/bc" from passing as inside "/a/b". The root already ends in one,
    // and a second would match nothing.
    const std::string prefix = b.back() == '/' ? b : b + "/";
    return a.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
}

short path_getstyle(char *name) {
    (void)name;
    return PATH_STYLE_SLASH;
}

char path_getseparator(char *name) {
    (void)name;
    return '/';
}

short path_fileisresource(char *name, short path) {
    (void)name;
    (void)path;
    return 0;
}

short path_nameconform(const char *src, char *dst, long style, long type) {
    if (!dst)
        return 1;
    dst[0] = '\0';
    if (!src)
        return 1;
    try {
        std::string text = src;
        // The volume's part "Vol:" (host paths) before the first "/".
        std::string volume;
        const std::size_t colon = text.find(":/");
        // Only a colon right before the first slash ends a volume: "Vol:/a/b" splits into "Vol:"
        // and "/a/b", while "/x/Vol:/a" stays whole.
        if (colon != std::string::npos && text.find('/') == colon + 1) {
            volume = text.substr(0, colon + 1);
            text = text.substr(colon + 1);
        }
        if (type == PATH_TYPE_BOOT) {
            volume.clear();
        } else if (type == PATH_TYPE_TILDE) {
            const char *home = std::getenv("HOME");
            const std::string h = home ? home : "";
            // Comparing with the slash included keeps "/home/u2" from matching a home of
            // "/home/u". A match such as "/home/u/x" becomes "~/x", and the volume goes, as "~"
            // stands for the whole start.
            if (!h.empty() && (text == h || text.compare(0, h.size() + 1, h + "/") == 0)) {
                text = "~" + text.substr(h.size());
                volume.clear();
            }
        }
        std::string out;
        // The leading slash is dropped because the volume already ends in a colon: "Vol:/a/b"
        // becomes "Vol:a:b", not "Vol::a:b".
        if (style == PATH_STYLE_COLON) {
            out = volume.empty() ? std::string() : volume;
            std::string rest = text;
            if (!rest.empty() && rest[0] == '/')
                rest.erase(0, 1);
            for (char &c : rest)
                if (c == '/')
                    c = ':';
            out += rest;
        } else if (style == PATH_STYLE_NATIVE_WIN) {
            out = volume + text;
            for (char &c : out)
                if (c == '/')
                    c = '\\';
        } else {
            // Any other style value keeps the forward slashes.
            out = volume + text;
        }
        // A result too long for dst answers 1 and leaves it as the empty string set at the start.
        return copyOut(out, dst, MAX_PATH_CHARS) ? 0 : 1;
    } catch (const std::bad_alloc &) {
        return 1;
    }
}

} // extern "C"
