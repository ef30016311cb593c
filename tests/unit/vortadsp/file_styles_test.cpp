// Paths in the Windows style (drive letters, backslashes, UNC shares) on every system, and,
// on Windows itself, the working folder and child files in that style. No POSIX calls, so
// this test runs in the Windows build under Wine too.
#include <gtest/gtest.h>

#include <string>

#include "vortadsp/File.h"

using vortadsp::File;
using vortadsp::String;

namespace {

std::string InStyle(const char *path, File::Style style) {
    return File::parseAbsolutePath(String(path), style).Str();
}

} // namespace

TEST(vortadspFileStyles, WindowsAbsolutePaths) {
    const struct {
        const char *input;
        const char *expected;
    } cases[] = {
        {"C:\\a\\b\\", "C:/a/b"},
        {"c:/x", "c:/x"},
        {"C:\\", "C:/"},
        {"C:/", "C:/"},
        {"C:\\\\", "C:/"},
        {"C:", "C:/"},                            // a drive alone is its root
        {"C:name", "C:/name"},                    // a drive's own folder is not asked: its root
        {"C:\\My Files\\a b", "C:/My Files/a b"}, // blanks stay
        {"C:\\ x", "C:/ x"},                      // "\ " is no escape where "\" separates
        {"  D:\\trimmed\\  ", "D:/trimmed"},
        {"C:/mixed\\seps/", "C:/mixed/seps"},
        {"\\\\server\\share\\dir\\", "//server/share/dir"},
        {"\\\\server\\share", "//server/share"},
        {"//server/share/", "//server/share"},
        {"\\\\server", "//server"},
        {"/rooted", "/rooted"}, // the current drive's root
        {"\\", "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("path \"") + c.input + "\"");
        EXPECT_EQ(InStyle(c.input, File::Style::Windows), c.expected);
    }
}

#ifndef _WIN32

// A relative path resolves against the working folder, in the system's own style.
TEST(vortadspFileStyles, PosixTakesADriveLetterAsAName) {
    const std::string parsed = InStyle("C:\\x", File::Style::Posix);
    ASSERT_GE(parsed.size(), 5u);
    EXPECT_EQ(parsed.substr(parsed.size() - 5), "/C:\\x") << parsed;
}

#else

TEST(vortadspFileStyles, WindowsWorkingFolderAndChildFiles) {
    const std::string cwd = File::GetCurrentWorkingDirectory().GetPath().Str();
    ASSERT_GE(cwd.size(), 3u) << "the working folder came out empty";
    EXPECT_EQ(cwd[1], ':');
    EXPECT_EQ(cwd.find('\\'), std::string::npos) << cwd;
    EXPECT_EQ(File(String("x\\y")).GetPath().Str(), (cwd.size() == 3 ? cwd : cwd + "/") + "x/y");

    const struct {
        const char *base;
        const char *relative;
        const char *expected;
    } cases[] = {
        {"C:\\a\\b", "c", "C:/a/b/c"},
        {"C:\\a\\b", "..\\x", "C:/a/x"},
        {"C:\\a", "..\\..\\..\\x", "C:/x"}, // climbing stops at the drive's root
        {"C:\\", "..", "C:/"},
        {"C:\\a", "D:\\other\\", "D:/other"},
        {"\\\\srv\\share\\a", "..\\..\\x", "//srv/share/x"}, // and at the share
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
        EXPECT_EQ(File(String(c.base)).GetChildFile(String(c.relative)).GetPath().Str(),
                  c.expected);
    }
    EXPECT_EQ(File(String("C:\\a\\b.txt")).GetFileName().Str(), "b.txt");
}

#endif
