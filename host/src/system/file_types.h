// The four-letter kinds the host gives files by their extensions, shared by the path calls, the
// dialogs and the type lists.
#pragma once

#include "max_types.h"

#include <string>

namespace maxhost {

// The kind of a file by the extension of its name (case does not matter): 'TEXT', 'JSON',
// 'WAVE'... 0 for an extension the host knows no kind for.
t_fourcc fileTypeOfName(const std::string &name);

// The extension (no dot) the host gives files of a kind, or "" for a kind it knows none for.
std::string extensionOfType(t_fourcc type);

// True when the list is empty (count <= 0 or no list: every kind) or holds type.
bool typeInList(t_fourcc type, const t_fourcc *list, long count);

} // namespace maxhost
