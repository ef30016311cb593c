// Folders known by path id, shared by the path calls and the save dialog.
#pragma once

#include <string>

namespace maxhost {

// True for a host path "Volume:/rest" (a non-empty volume name without "/", a colon, then
// text beginning with "/") or a file-system path beginning with "/".
bool isAbsolutePath(const std::string &path);

// Splits a path into its folder and its last part (the file name); a path ending in "/" has
// an empty file name. The folder keeps no trailing "/" unless it is a root ("/", "Volume:/").
// False when the path is not absolute.
bool splitPath(const std::string &path, std::string &folder, std::string &file);

// splitPath, except that a file-system path naming an existing folder is that folder, with an
// empty file name.
bool splitNamedPath(const std::string &path, std::string &folder, std::string &file);

// The id of the folder, made when the folder is new; 0 when no more ids can be made.
short folderId(const std::string &folder);

// The folder of an id, or NULL for an id never given out.
const std::string *folderOf(short id);

// True for a host path whose volume is one letter, "C:/...": on Windows the drive itself.
bool isDrivePath(const std::string &path);

// The file-system path of a folder known by its host path: "Volume:/dir" is "/dir", but on
// Windows a drive's path "C:/dir" is already the file-system path and stays as written.
std::string fileSystemPath(const std::string &folder);

} // namespace maxhost
