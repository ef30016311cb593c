// Choosing the JSON file: the host's save dialog and its host paths.
#include "vortamax/JsonExport.h"
#include "vortamax/MacRomanToUtf8.h"

#include "ext_path.h"

#include <cstring>

namespace vortamax {

namespace {

constexpr std::size_t kFileNameChars = 512;
constexpr std::size_t kPathChars = 4096;

// The four-character type code 'JSON', spelled out to avoid a multi-character constant.
constexpr t_fourcc kJsonType = (static_cast<t_fourcc>('J') << 24) |
                               (static_cast<t_fourcc>('S') << 16) |
                               (static_cast<t_fourcc>('O') << 8) | static_cast<t_fourcc>('N');

} // namespace

std::string OpenSaveAsDialogForJSONFile() {
    std::string unmade;
    return ChooseJsonFile(unmade);
}

std::string ChooseJsonFile(std::string &unmade) {
    unmade.clear();
    char fileName[kFileNameChars] = "file.json";
    short pathId = 0;
    t_fourcc chosenType = 0;
    t_fourcc types[1] = {kJsonType};
    if (saveasdialog_extended(fileName, &pathId, &chosenType, types, 1) != 0)
        return std::string();
    fileName[kFileNameChars - 1] = '\0';
    char hostPath[kPathChars] = "";
    if (path_topotentialname(pathId, fileName, hostPath, 0) != 0) {
        unmade = fileName;
        return std::string();
    }
    hostPath[kPathChars - 1] = '\0';
    std::string path = TranslateAbsolutePath(hostPath);
    if (path.empty())
        unmade = hostPath;
    return path;
}

std::string TranslateAbsolutePath(const char *hostPath) {
    if (!hostPath)
        return std::string();
    if (hostPath[0] == '/')
        return hostPath;
    const char *colon = std::strchr(hostPath, ':');
    // Neither a file-system path nor "Volume:rest": no file-system path can be made, and the
    // empty answer makes the caller write nothing.
    if (!colon)
        return std::string();
    const std::string joined = "/Volumes/" +
                               std::string(hostPath, static_cast<std::size_t>(colon - hostPath)) +
                               std::string(colon + 1);
    // A text that does not convert gives the empty answer as well: nothing is written.
    std::string utf8;
    if (!MacRomanToUtf8(joined, utf8, kPathChars))
        return std::string();
    return utf8;
}

} // namespace vortamax
