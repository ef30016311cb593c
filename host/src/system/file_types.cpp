// Kinds of files by extension: the file system keeps no kind, so the extension is what there is.
#include "system/file_types.h"

#include <cctype>
#include <cstring>

namespace maxhost {

namespace {

constexpr t_fourcc fourcc(const char (&c)[5]) {
    return (static_cast<t_fourcc>(static_cast<unsigned char>(c[0])) << 24) |
           (static_cast<t_fourcc>(static_cast<unsigned char>(c[1])) << 16) |
           (static_cast<t_fourcc>(static_cast<unsigned char>(c[2])) << 8) |
           static_cast<t_fourcc>(static_cast<unsigned char>(c[3]));
}

struct Kind {
    const char *extension;
    t_fourcc type;
};

// The kinds the platform names in its manual for the dialogs and the type lists; patchers
// written as JSON (.maxpat and kin) are 'JSON', as the platform's newer patchers are.
const Kind kKinds[] = {
    {"txt", fourcc("TEXT")},     {"c", fourcc("TEXT")},      {"js", fourcc("TEXT")},
    {"json", fourcc("JSON")},    {"maxpat", fourcc("JSON")}, {"maxhelp", fourcc("JSON")},
    {"maxsnap", fourcc("JSON")}, {"gendsp", fourcc("JSON")}, {"genjit", fourcc("JSON")},
    {"maxsnip", fourcc("JSON")}, {"amxd", fourcc("amxd")},   {"mxb", fourcc("maxb")},
    {"mxt", fourcc("TEXT")},     {"mxf", fourcc("maxc")},    {"maxhost", fourcc("TEXT")},
    {"wav", fourcc("WAVE")},     {"aif", fourcc("AIFF")},    {"aiff", fourcc("AIFF")},
    {"au", fourcc("ULAW")},      {"snd", fourcc("ULAW")},    {"sd2", fourcc("Sd2f")},
    {"raw", fourcc("DATA")},     {"flac", fourcc("FLAC")},   {"mid", fourcc("Midi")},
    {"midi", fourcc("Midi")},    {"xml", fourcc("TEXT")},    {"so", fourcc("iLaX")},
    {"mxo", fourcc("iLaX")},     {"mxe64", fourcc("iLaX")},  {"png", fourcc("PNG ")},
    {"jpg", fourcc("JPEG")},     {"jpeg", fourcc("JPEG")},   {"svg", fourcc("svg ")},
    {"db", fourcc("SQLi")},      {"sqlite", fourcc("SQLi")},
};

} // namespace

t_fourcc fileTypeOfName(const std::string &name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size() ||
        name.find('/', dot) != std::string::npos)
        return 0;
    std::string ext = name.substr(dot + 1);
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const Kind &k : kKinds)
        if (ext == k.extension)
            return k.type;
    return 0;
}

// The first row of a kind is its usual extension.
std::string extensionOfType(t_fourcc type) {
    for (const Kind &k : kKinds)
        if (k.type == type)
            return k.extension;
    return std::string();
}

bool typeInList(t_fourcc type, const t_fourcc *list, long count) {
    if (!list || count <= 0)
        return true;
    for (long i = 0; i < count; ++i)
        if (list[i] == type)
            return true;
    return false;
}

} // namespace maxhost
