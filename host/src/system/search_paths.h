// What search_paths.cpp tells the other rooms: the folders searched for externals and files.
#pragma once

#include <string>
#include <vector>

namespace maxhost {

// The folders externals are searched in, in order: those added by maxhost_add_search_path,
// then the externals folder the host was built with. Files are looked for there too.
std::vector<std::string> searchFolders();

} // namespace maxhost
