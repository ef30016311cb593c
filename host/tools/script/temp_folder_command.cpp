// tempfolder VAR: a new private folder for the files a script writes, so that no script needs a
// fixed name in a folder shared with other users (/tmp).
#include "script/commands.h"
#include "script/environment_variables.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <string>
#include <vector>

namespace maxhost_tool {

namespace {

int removeEntry(const char *path, const struct stat *, int, struct FTW *) {
    ::remove(path);
    return 0;
}

// The folders made by this process, removed with what they hold when it ends. The walk does
// not follow links, so a link a script left there never takes the removal outside the folder.
struct MadeFolders {
    std::vector<std::string> paths;
    ~MadeFolders() {
        for (const std::string &path : paths)
            nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
};

MadeFolders &madeFolders() {
    static MadeFolders folders;
    return folders;
}

} // namespace

void commandTempfolder(Command &c) {
    c.expect(1, 1, "tempfolder VAR");
    const std::string &name = c.arg(0).text;
    if (name.empty() || name.find('=') != std::string::npos)
        throw ScriptError("bad variable name " + name);
    const char *tmpdir = std::getenv("TMPDIR");
    std::string pattern = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/maxhost-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp: a name no other user can make ahead, and a folder only this user may enter.
    if (!mkdtemp(buffer.data()))
        throw ScriptError("tempfolder: cannot make a folder in " +
                          pattern.substr(0, pattern.rfind('/')) + ": " + std::strerror(errno));
    madeFolders().paths.push_back(buffer.data());
    if (!setEnvironmentVariable(name, buffer.data()))
        throw ScriptError("tempfolder " + name + ": " + std::strerror(errno));
}

} // namespace maxhost_tool
