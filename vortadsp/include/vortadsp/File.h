#pragma once

#include "vortadsp/String.h"

namespace vortadsp {

/// A normalised absolute path, in the style of a shell: blanks around it are
/// trimmed, escaped blanks ("\ ") lose their backslash, "~" and "~user" are
/// expanded, relative paths are resolved against the working directory with
/// their leading "./" and "../" steps applied, and trailing separators are
/// dropped. Nothing else is normalised and the file system is never checked. On Windows
/// the separators are written "/" ("C:\\x" is "C:/x"), which every Windows call takes.
class File {
public:
    File();
    /// Stores parseAbsolutePath(path).
    File(const String &path);
    ~File();

    /// How a system spells paths: Posix ("/" separates); Windows ("\\" and "/" both
    /// separate and become "/", roots are "C:/", "//server/share" and "/", and "\\ " is no
    /// escaped blank).
    enum class Style { Posix, Windows };
    static const Style NativeStyle; // the style of the system built for

    static String parseAbsolutePath(const String &path);
    /// In a given style; a relative path still resolves against the working directory.
    static String parseAbsolutePath(const String &path, Style style);

    /// The normalised path.
    const String &GetPath() const;
    /// The text after the last "/", or the whole path when it holds none.
    String GetFileName() const;
    /// `relative` resolved against this path; an absolute or "~" path stands alone.
    File GetChildFile(const String &relative) const;

    static File GetCurrentWorkingDirectory();
    static File GetUserHomeDirectory();

    static const String SeparatorString; // "/"
    static const File NonExistent;       // the empty path

private:
    String m_path;
};

} // namespace vortadsp
