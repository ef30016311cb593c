// Host paths and their file-system paths: roots, volumes, and drive letters, which name the
// drive on Windows and are a volume like any other elsewhere.
#include "system/path_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how host paths are recognised, split into folder and file, and turned into file-system
// paths; a SplitCase row's folder and file are compared only where absolute is true, which is why
// the relative rows leave them empty.
struct SplitCase {
    const char *path;
    bool absolute;
    const char *folder;
    const char *file;
};

TEST(PathTable, SplitsRootsVolumesAndDrives) {
    // A root keeps its slash where other folders lose it: "/b.txt" gives "/" and "C:/f" gives
    // "C:/", but "C:/dir/f.maxpat" gives "C:/dir".
    const SplitCase cases[] = {
        {"/a/b.txt", true, "/a", "b.txt"},
        {"/b.txt", true, "/", "b.txt"},
        {"Macintosh HD:/a//b/", true, "Macintosh HD:/a//b", ""},
        {"C:/dir/f.maxpat", true, "C:/dir", "f.maxpat"},
        {"C:/f", true, "C:/", "f"},
        {"c:/", true, "c:/", ""},
        {"C:dir/f", false, "", ""},
        {"dir/C:/f", false, "", ""},
        {"relative.txt", false, "", ""},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.path);
        std::string folder, file;
        EXPECT_EQ(maxhost::isAbsolutePath(c.path), c.absolute);
        // splitPath must agree with isAbsolutePath; if not, the strings are not worth comparing.
        ASSERT_EQ(maxhost::splitPath(c.path, folder, file), c.absolute);
        if (c.absolute) {
            EXPECT_EQ(folder, c.folder);
            EXPECT_EQ(file, c.file);
        }
    }
}

TEST(PathTable, ADriveLetterIsOneLetterColonSlash) {
    EXPECT_TRUE(maxhost::isDrivePath("C:/"));
    EXPECT_TRUE(maxhost::isDrivePath("z:/x"));
    EXPECT_FALSE(maxhost::isDrivePath("CD:/x"));
    EXPECT_FALSE(maxhost::isDrivePath("1:/x"));
    EXPECT_FALSE(maxhost::isDrivePath("C:x"));
    EXPECT_FALSE(maxhost::isDrivePath("C:"));
}

TEST(PathTable, FileSystemPathOfAFolder) {
    EXPECT_EQ(maxhost::fileSystemPath("/usr/share"), "/usr/share");
    EXPECT_EQ(maxhost::fileSystemPath("Macintosh HD:/Users"), "/Users");
#ifdef _WIN32
    EXPECT_EQ(maxhost::fileSystemPath("C:/Users"), "C:/Users");
#else
    EXPECT_EQ(maxhost::fileSystemPath("C:/Users"), "/Users");
#endif
}

} // namespace
