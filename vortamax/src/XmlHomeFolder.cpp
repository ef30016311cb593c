// Where reference pages go: the user's home folder as the environment gives it.
#include "vortamax/XmlDocumentation.h"

#include <cstdlib>

namespace vortamax {

namespace {

// A variable set to the empty text counts as unset: it names no folder, and using it would
// put the page at the root of the file system.
const char *Variable(const char *name) {
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

std::string HomeFolderFromEnvironment() {
    if (const char *home = Variable("home"))
        return home;
    if (const char *home = Variable("HOME"))
        return home;
    const char *base = Variable("HOMESHARE");
    if (!base)
        base = Variable("HOMEDRIVE");
    if (!base)
        return std::string();
    std::string folder = base;
    if (const char *rest = Variable("HOMEPATH"))
        folder += rest;
    return folder;
}

} // namespace vortamax
