// Where the patch files that a patch names are found: a bpatcher's "name", an abstraction's
// class name with ".maxpat".
#ifndef MAXHOST_TOOL_PATCH_FILE_SEARCH_H
#define MAXHOST_TOOL_PATCH_FILE_SEARCH_H

#include <string>

namespace maxhost_tool {

// `wanted` as it stands when it is a path from the root; else the file of that name beside
// `from` (the patch being opened or drawn), then in the folders of the search path, where
// externals are looked for. When it is in none of them: the path beside `from`, which a
// message can then name.
std::string patchFilePath(const std::string &wanted, const std::string &from);

// Whether a regular file is there.
bool isRegularFile(const std::string &path);

// The file a box that opens a patcher names (pfft~, poly~): NAME as it stands when it ends in
// .maxpat or .maxhelp, else NAME.maxpat.
std::string patcherFileName(const std::string &name);

// One text per file however it is named ("a.maxpat", "./a.maxpat", a link): the path made
// canonical, or as it stands when it cannot be.
std::string canonicalPatchPath(const std::string &path);

} // namespace maxhost_tool

#endif
