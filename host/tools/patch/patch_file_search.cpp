/*
 * Resolves file names written in a patch to paths on disk, trying the naming patch's folder before
 * the search path; patchFilePath answers a path even when nothing is found, so its result doesn't
 * prove the file exists.
 */
#include "patch/patch_file_search.h"

#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "ext.h"
#include "ext_path.h"

namespace maxhost_tool {

bool isRegularFile(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string patcherFileName(const std::string &name) {
    const auto endsWith = [&](const char *ext) {
        const std::string e = ext;
        // The strict > leaves a bare ".maxpat" without an extension, so it becomes
        // ".maxpat.maxpat".
        return name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".maxpat") || endsWith(".maxhelp") ? name : name + ".maxpat";
}

std::string canonicalPatchPath(const std::string &path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

std::string patchFilePath(const std::string &wanted, const std::string &from) {
    if (wanted.find('/') == 0)
        return wanted;
    // "dir/a.maxpat" and "b.maxpat" give "dir/b.maxpat"; with no slash in `from`, `wanted` stays
    // relative to the working directory.
    const std::size_t slash = from.rfind('/');
    const std::string beside =
        (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + wanted;
    // The length test keeps the memcpy below, which also copies the NUL, within `name`.
    if (isRegularFile(beside) || wanted.size() >= MAX_PATH_CHARS)
        return beside;
    char name[MAX_PATH_CHARS];
    std::memcpy(name, wanted.c_str(), wanted.size() + 1);
    short folder = 0;
    t_fourcc type = 0;
    char found[MAX_PATH_CHARS];
    if (locatefile_extended(name, &folder, &type, nullptr, 0) == 0 &&
        path_toabsolutesystempath(folder, name, found) == MAX_ERR_NONE)
        return found;
    return beside;
}

} // namespace maxhost_tool
