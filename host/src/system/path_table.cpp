// Path ids: each distinct folder text gets one id, 1 upward, for the life of the process.
#include "system/path_table.h"

#include <climits>
#include <new>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>
#include "vortadsp/ShortCount.h"

namespace maxhost {

namespace {

struct Table {
    std::vector<std::string> folders; // id - 1 -> folder
    std::unordered_map<std::string, short> ids;
};

Table &table() {
    static Table *t = new Table; // never destroyed: ids stay valid while the process exits
    return *t;
}

// The length of the root part: 1 for "/...", the volume, colon and slash for "Volume:/...".
size_t rootLength(const std::string &path) {
    if (!path.empty() && path[0] == '/')
        return 1;
    const size_t colon = path.find(':');
    if (colon == std::string::npos || colon == 0)
        return 0;
    if (path.find('/') < colon)
        return 0;
    if (colon + 1 >= path.size() || path[colon + 1] != '/')
        return 0;
    return colon + 2;
}

#ifdef _WIN32
// Windows names its volumes by drive letter, as the platform's host paths there do.
constexpr bool kDrivesAreVolumes = true;
#else
constexpr bool kDrivesAreVolumes = false;
#endif

} // namespace

bool isDrivePath(const std::string &path) {
    const unsigned char letter = path.empty() ? 0 : static_cast<unsigned char>(path[0]);
    return path.size() >= 3 &&
           ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
           path[1] == ':' && path[2] == '/';
}

bool isAbsolutePath(const std::string &path) {
    return rootLength(path) > 0;
}

bool splitPath(const std::string &path, std::string &folder, std::string &file) {
    const size_t root = rootLength(path);
    if (root == 0)
        return false;
    const size_t slash = path.rfind('/');
    file = path.substr(slash + 1);
    size_t end = slash;
    while (end > root && path[end - 1] == '/')
        --end; // "a//b" and "a/" keep no trailing slash
    folder = path.substr(0, end < root ? root : end);
    return true;
}

bool splitNamedPath(const std::string &path, std::string &folder, std::string &file) {
    struct stat st;
    const bool fileSystem =
        !path.empty() && (path[0] == '/' || (kDrivesAreVolumes && isDrivePath(path)));
    if (fileSystem && path.back() != '/' && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return splitPath(path + "/", folder, file);
    return splitPath(path, folder, file);
}

short folderId(const std::string &folder) {
    Table &t = table();
    auto it = t.ids.find(folder);
    if (it != t.ids.end())
        return it->second;
    // The id is the folder's place in the table, counted from 1: past a short's range the
    // folder gets no id (0), never one that wraps to another folder's.
    short id = 0;
    if (!vortadsp::FitsShortCount(t.folders.size() + 1, id))
        return 0;
    try {
        t.folders.push_back(folder);
        try {
            t.ids.emplace(folder, id);
        } catch (...) {
            t.folders.pop_back();
            throw;
        }
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return id;
}

const std::string *folderOf(short id) {
    Table &t = table();
    if (id <= 0 || static_cast<size_t>(id) > t.folders.size())
        return nullptr;
    return &t.folders[static_cast<size_t>(id) - 1];
}

std::string fileSystemPath(const std::string &folder) {
    if (!folder.empty() && folder[0] == '/')
        return folder;
    // Windows: "C:/dir" read as volume C of folder "/dir" would name "/dir" on the current
    // drive, another folder, or none.
    if (kDrivesAreVolumes && isDrivePath(folder))
        return folder;
    const size_t colon = folder.find(":/");
    return colon == std::string::npos ? folder : folder.substr(colon + 1);
}

} // namespace maxhost
