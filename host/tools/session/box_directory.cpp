/*
 * Keeps one borrowed pointer to a box table and answers lookups through it, with empty results
 * while none is set.
 */
#include "session/box_directory.h"

#include "maxhost/host.h"

namespace maxhost_tool {

namespace {
const BoxTable *current = nullptr;
}

void boxDirectorySet(const BoxTable *boxes) {
    current = boxes;
}

void boxDirectoryClear(const BoxTable *boxes) {
    if (current == boxes)
        current = nullptr;
}

std::vector<t_object *> directoryObjects() {
    return current ? current->objects() : std::vector<t_object *>();
}

t_object *directoryFind(const std::string &name) {
    return current ? current->find(name) : nullptr;
}

std::string patcherPrefix(t_object *x) {
    const char *name = maxhost_boxname(x);
    // An object without a box name gets the same "" as one in the top patcher.
    if (!name)
        return "";
    const std::string s = name;
    // The last slash counts: "a/b/c" gives "a/b/".
    const std::size_t slash = s.rfind('/');
    return slash == std::string::npos ? "" : s.substr(0, slash + 1);
}

} // namespace maxhost_tool
