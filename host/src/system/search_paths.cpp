// The search path: the folders the loader looks for externals in and locatefile for files.
#include "system/search_paths.h"

#include "maxhost/host.h"

#ifndef MAXHOST_DEFAULT_EXTERNALS_DIR
#define MAXHOST_DEFAULT_EXTERNALS_DIR ""
#endif

namespace {
std::vector<std::string> searchPaths;
} // namespace

namespace maxhost {
std::vector<std::string> searchFolders() {
    std::vector<std::string> all = searchPaths;
    std::string builtin = MAXHOST_DEFAULT_EXTERNALS_DIR;
    if (!builtin.empty())
        all.push_back(builtin);
    return all;
}
} // namespace maxhost

extern "C" {

void maxhost_add_search_path(const char *dir) {
    if (dir && *dir)
        searchPaths.emplace_back(dir);
}

void maxhost_clear_search_paths(void) {
    searchPaths.clear();
}

} // extern "C"
