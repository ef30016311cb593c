// Packages: the folders of the Packages folder in the user's Max folder, and the same subfolder
// (templates, extensions...) of each.
#include "ext.h"
#include "ext_obex.h"
#include "ext_packages.h"
#include "system/path_table.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool isFolder(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The file-system path of the Packages folder, or "" when the user's Max folder has none.
std::string packagesFolder() {
    const std::string *max = maxhost::folderOf(path_usermaxfolder());
    if (!max)
        return std::string();
    const std::string folder = maxhost::fileSystemPath(*max) + "/Packages";
    return isFolder(folder) ? folder : std::string();
}

// A name of one part, so that a package name cannot reach outside the Packages folder.
bool plainName(const char *name) {
    return name && name[0] && !std::strchr(name, '/') && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

void appendFolder(t_linklist *list, const std::string &folder) {
    if (!isFolder(folder))
        return;
    const short id = maxhost::folderId(folder);
    if (id)
        linklist_append(list, reinterpret_cast<void *>(static_cast<t_ptr_int>(id)));
}

} // namespace

extern "C" {

short packages_getpackagepath(const char *packagename) {
    if (!plainName(packagename))
        return 0;
    try {
        const std::string root = packagesFolder();
        if (root.empty() || !isFolder(root + "/" + packagename))
            return 0;
        return maxhost::folderId(root + "/" + packagename);
    } catch (const std::bad_alloc &) {
        return 0;
    }
}

t_linklist *packages_createsubpathlist(const char *subfoldername, short includesysfolder) {
    t_linklist *list = linklist_new();
    if (!list)
        return nullptr;
    linklist_flags(list, OBJ_FLAG_DATA);
    if (!plainName(subfoldername))
        return list;
    try {
        const std::string root = packagesFolder();
        std::vector<std::string> names;
        if (!root.empty()) {
            if (DIR *d = ::opendir(root.c_str())) {
                while (dirent *e = ::readdir(d))
                    if (e->d_name[0] != '.')
                        names.emplace_back(e->d_name);
                ::closedir(d);
            }
        }
        std::sort(names.begin(), names.end());
        for (const std::string &name : names)
            appendFolder(list, root + "/" + name + "/" + subfoldername);
        if (includesysfolder < 0) {
            const std::string *sys = maxhost::folderOf(
                static_cast<short>(-includesysfolder)); // a folder id, not a count
            if (sys)
                appendFolder(list, maxhost::fileSystemPath(*sys) + "/" + subfoldername);
        }
    } catch (const std::bad_alloc &) {
        error("packages_createsubpathlist: out of memory, the list is short");
    }
    return list;
}

} // extern "C"
