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

File::File(const String &path) : m_path(parseAbsolutePath(path)) {}

File::~File() = default;

String File::parseAbsolutePath(const String &path) {
    if (path.IsEmpty()) {
        return String();
    }

    String text(path);
    text.RemoveLeadingAndTrailingSpaces();
    text.Replace("\\ ", " ");

    if (text.StartsWith('~')) {
        if (text == "~" || text[1] == kSeparator) {
            text = GetUserHomeDirectory().GetPath() + text.SubString(1);
        } else {
            text = ExpandUserHome(text);
        }
    } else if (!text.StartsWith(kSeparator)) {
        return GetCurrentWorkingDirectory().GetChildFile(text).GetPath();
    }

    while (text.EndsWith(kSeparator) && text != String("/")) {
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
    if (relative.StartsWith(kSeparator) || relative.StartsWith('~')) {
        return File(relative);
    }
    if (!relative.StartsWith('.')) {
        return File(JoinedWithSeparator(m_path, relative));
    }

    String rest(relative);
    String directory(m_path);
    while (rest.StartsWith('.')) {
        const String step = rest.SubString(0, 3);
        if (step.SubString(1, 2) == "/") {
            rest.RemoveFirstCharacters(2); // "./"
        } else if (step == ".." || step == "../") {
            // Climbing stops at the root: a directory with no "/" stays as it is.
            const long lastSeparator = directory.IndexOfLastOccurence(kSeparator, false);
            if (lastSeparator >= 0) {
                directory = directory.SubString(0, static_cast<unsigned long>(lastSeparator));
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
    if (!platform::WorkingDirectory(buffer, sizeof(buffer)) || buffer[0] != kSeparator) {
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
