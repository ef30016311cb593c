// Finding and reading script files.
#include "js/js_script_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "patch/patch_file_search.h"

namespace maxhost_tool {

namespace {

bool endsWithJs(const std::string &name) {
    return name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0;
}

} // namespace

std::string findScriptFile(const std::string &name, const std::string &from) {
    if (name.empty())
        return "";
    // "foo" names foo.js unless a file called just "foo" is there.
    std::string path = patchFilePath(name, from);
    if (isRegularFile(path))
        return path;
    if (!endsWithJs(name)) {
        path = patchFilePath(name + ".js", from);
        if (isRegularFile(path))
            return path;
    }
    return "";
}

bool readScriptText(const std::string &path, std::string &text, std::string &why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    if (in.bad()) {
        why = "read error";
        return false;
    }
    text = all.str();
    return true;
}

} // namespace maxhost_tool
