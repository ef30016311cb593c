// Finding and reading script files.
#include "js/js_script_file.h"

#include "maxhost/safe_files.h"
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
    // Through the host's one reader: a pipe or device named as a script is refused, never
    // waited on, and a script past the whole-file limit is refused rather than read.
    if (maxhost::readWholeFile(path, text, why))
        return true;
    // The callers name the file themselves: only the reason is theirs to print.
    const std::string prefix = "cannot read " + path + ": ";
    if (why.compare(0, prefix.size(), prefix) == 0)
        why.erase(0, prefix.size());
    return false;
}

} // namespace maxhost_tool
