#include "vortadsp/File.h"

#include <cstdlib>
#include <string>

#include "Platform.h"

namespace vortadsp {

// These two are built at load time like every other static object; the code
// below uses literals instead, so that a path parsed while other units are
// still being built never depends on them.
const String File::SeparatorString("/");
const File File::NonExistent;

namespace {

constexpr char kSeparator = '/';
constexpr unsigned long kWorkingDirectoryBufferSize = 1024;

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of the root a path starts with, 0 for a relative path: "/"; in the Windows style
// also "C:/" and "//server/share" (up to the share's end), the separators already "/".
std::size_t RootLength(const std::string &text, File::Style style) {
    if (style == File::Style::Windows) {
        if (text.size() >= 3 && IsDriveLetter(text[0]) && text[1] == ':' && text[2] == '/') {
            return 3;
        }
        if (text.size() > 2 && text[0] == '/' && text[1] == '/' && text[2] != '/') {
            const std::size_t server_end = text.find('/', 2);
            if (server_end == std::string::npos) {
                return text.size();
            }
            const std::size_t share_end = text.find('/', server_end + 1);
            return share_end == std::string::npos ? text.size() : share_end;
        }
    }
    return !text.empty() && text[0] == '/' ? 1 : 0;
}

// A Windows path with "/" for every "\" (both separate there); "C:name", a drive's own
// working folder, which a process can no longer ask for, is taken from the drive's root.
std::string WindowsSeparators(std::string text) {
    for (char &c : text) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':' &&
        (text.size() == 2 || text[2] != '/')) {
        text.insert(2, 1, '/');
    }
    return text;
}

// "~user/rest": the home of `user` followed by "rest", or the text unchanged
// when the user is unknown or the text has no "/" after the name.
String ExpandUserHome(const String &text) {
    const long firstSeparator = text.IndexOfFirstOccurence("/", false);
    if (firstSeparator < 0) {
        return text;
    }
    const String userName = text.SubString(1, static_cast<unsigned long>(firstSeparator));
    if (userName.IsEmpty()) {
        return text;
    }
    std::string home;
    if (!platform::HomeFolderOfUser(userName.Str(), home)) {
        return text;
    }
    String expanded(home.c_str());
    if (!expanded.EndsWith(kSeparator)) {
        expanded.Append(kSeparator);
    }
    return expanded + text.SubString(static_cast<unsigned long>(firstSeparator) + 1);
}

String JoinedWithSeparator(const String &directory, const String &rest) {
    String joined(directory);
    if (!joined.EndsWith(kSeparator)) {
        joined.Append(kSeparator);
    }
    return joined.Append(rest);
}

} // namespace

File::File() = default;

#ifdef _WIN32
const File::Style File::NativeStyle = File::Style::Windows;
#else
const File::Style File::NativeStyle = File::Style::Posix;
#endif

File::File(const String &path) : m_path(parseAbsolutePath(path)) {}

File::~File() = default;

String File::parseAbsolutePath(const String &path) {
    return parseAbsolutePath(path, NativeStyle);
}

String File::parseAbsolutePath(const String &path, Style style) {
    if (path.IsEmpty()) {
        return String();
    }

    String text(path);
    text.RemoveLeadingAndTrailingSpaces();
    if (style == Style::Windows) {
        // "\" separates there, so "\ " is no escaped blank.
        text = String(WindowsSeparators(text.Str()).c_str());
    } else {
        text.Replace("\\ ", " ");
    }

    if (text.StartsWith('~')) {
        if (text == "~" || text[1] == kSeparator) {
            text = GetUserHomeDirectory().GetPath() + text.SubString(1);
        } else {
            text = ExpandUserHome(text);
        }
    } else if (RootLength(text.Str(), style) == 0) {
        return GetCurrentWorkingDirectory().GetChildFile(text).GetPath();
    }

    // Trailing separators go, never the root's own ("/", "C:/").
    const std::size_t root = RootLength(text.Str(), style);
    while (text.EndsWith(kSeparator) && text.Str().size() > (root > 0 ? root : 1)) {
        text.RemoveLastCharacters(1);
    }
    return text;
}

const String &File::GetPath() const {
    return m_path;
}

String File::GetFileName() const {
    const long lastSeparator = m_path.IndexOfLastOccurence(kSeparator, false);
    if (lastSeparator < 0) {
        return m_path;
    }
    return m_path.SubString(static_cast<unsigned long>(lastSeparator) + 1);
}

File File::GetChildFile(const String &relative) const {
    String rest(relative);
    if (NativeStyle == Style::Windows) {
        rest = String(WindowsSeparators(rest.Str()).c_str());
    }
    if (RootLength(rest.Str(), NativeStyle) > 0 || rest.StartsWith('~')) {
        return File(rest);
    }
    if (!rest.StartsWith('.')) {
        return File(JoinedWithSeparator(m_path, rest));
    }

    String directory(m_path);
    const std::size_t root = RootLength(directory.Str(), NativeStyle);
    while (rest.StartsWith('.')) {
        const String step = rest.SubString(0, 3);
        if (step.SubString(1, 2) == "/") {
            rest.RemoveFirstCharacters(2); // "./"
        } else if (step == ".." || step == "../") {
            // Climbing stops at the root ("/", "C:/", "//server/share").
            const long lastSeparator = directory.IndexOfLastOccurence(kSeparator, false);
            if (lastSeparator >= 0 && directory.Str().size() > root) {
                const std::size_t cut = static_cast<std::size_t>(lastSeparator);
                directory = directory.SubString(0, cut > root ? cut : root);
            }
            rest.RemoveFirstCharacters(3); // "../" or a final ".."
        } else {
            break; // a name such as ".hidden", or "." alone
        }
    }
    return File(JoinedWithSeparator(directory, rest));
}

// When the system cannot report the working directory (longer than the buffer,
// removed, not reachable), the answer is the empty path: nothing of the buffer
// is read, and relative paths then resolve against the root.
File File::GetCurrentWorkingDirectory() {
    char buffer[kWorkingDirectoryBufferSize];
    if (!platform::WorkingDirectory(buffer, sizeof(buffer))) {
        return File();
    }
    std::string cwd(buffer);
    if (NativeStyle == Style::Windows) {
        cwd = WindowsSeparators(cwd);
    }
    if (RootLength(cwd, NativeStyle) == 0) {
        return File();
    }
    return File(String(buffer));
}

// A HOME (or home) that itself begins with "~" is used as it stands: expanding
// it would ask for the home directory again, without end. Blanks before the
// "~" count as nothing, since the path parsing trims them before it looks.
File File::GetUserHomeDirectory() {
    const char *home = std::getenv("HOME");
    if (home == nullptr) {
        home = std::getenv("home");
    }
#ifdef _WIN32
    // Windows names the home folder in USERPROFILE; HOME, when set, still comes first.
    if (home == nullptr) {
        home = std::getenv("USERPROFILE");
    }
#endif
    if (home == nullptr) {
        return GetCurrentWorkingDirectory();
    }

    const String value(home);
    String trimmed(value);
    trimmed.RemoveLeadingSpaces();
    if (trimmed.StartsWith('~')) {
        File asItStands;
        asItStands.m_path = value;
        return asItStands;
    }
    return File(value);
}

} // namespace vortadsp
