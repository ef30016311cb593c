// Files and folders by path id: names, presence, size, deleting, renaming, making folders.
#include "host_data_support.h"
#include "scratch_folder.h"

#include "ext_path.h"

#include <fstream>

namespace {

using PathFiles = HostDataTest;

// Takes files in a scratch folder through their life by folder id and name: found, measured,
// renamed and deleted, with path_exists confirming each change. The steps build on one another, so
// a.txt must survive the refused rename to become c.txt, which is then deleted. A second test
// splits plain strings and needs no files.
TEST_F(PathFiles, FilesOfAFolderAreFoundSizedRenamedAndDeleted) {
    ScratchFolder scratch("path-files");
    ASSERT_TRUE(scratch.made());
    std::ofstream(scratch / "a.txt") << "12345";
    std::ofstream(scratch / "b.txt") << "x";
    short dir = 0;
    char file[MAX_FILENAME_CHARS];
    // The trailing slash makes the whole path a folder, so dir is the scratch folder itself.
    ASSERT_EQ(path_frompathname((scratch.path() + "/").c_str(), &dir, file), 0);

    char name[MAX_PATH_CHARS];
    ASSERT_EQ(path_topathname(dir, "a.txt", name), 0);
    EXPECT_EQ(std::string(name), scratch / "a.txt");
    EXPECT_EQ(path_exists(dir, "a.txt"), 1);
    EXPECT_EQ(path_exists(dir, "none.txt"), 0);
    t_ptr_size size = 0;
    ASSERT_EQ(path_getfilesize(const_cast<char *>("a.txt"), dir, &size), 0);
    // The five characters written to a.txt above.
    EXPECT_EQ(size, 5u);

    EXPECT_NE(path_renamefile("a.txt", dir, "b.txt"), 0); // b.txt would be lost
    EXPECT_EQ(path_exists(dir, "b.txt"), 1);
    ASSERT_EQ(path_renamefile("a.txt", dir, "c.txt"), 0);
    EXPECT_EQ(path_exists(dir, "a.txt"), 0);
    EXPECT_EQ(path_exists(dir, "c.txt"), 1);
    ASSERT_EQ(path_deletefile("c.txt", dir), 0);
    EXPECT_EQ(path_exists(dir, "c.txt"), 0);
    EXPECT_NE(path_deletefile("../b.txt", dir), 0); // a file name, not a path

    short sub = 0, again = 0;
    ASSERT_EQ(path_createfolder(dir, "sub", &sub), 0);
    EXPECT_NE(sub, 0);
    ASSERT_EQ(path_createfolder(dir, "sub", &again), 0); // there already: the same folder
    EXPECT_EQ(again, sub);
    EXPECT_EQ(path_exists(dir, "sub"), 1);
}

TEST_F(PathFiles, PathsSplitAtTheirLastSlash) {
    struct Case {
        const char *path, *folder, *file;
    };
    // The slash at the split goes to neither side, except at a root, where the folder keeps it:
    // /tmp/x gives /tmp, but /x gives /. Without a slash the whole string is the file and the
    // folder is empty.
    const Case cases[] = {
        {"Disk:/dir/file.txt", "Disk:/dir", "file.txt"},
        {"Disk:/file.txt", "Disk:/", "file.txt"},
        {"/tmp/x", "/tmp", "x"},
        {"/x", "/", "x"},
        {"plain", "", "plain"},
    };
    for (const Case &c : cases) {
        char folder[MAX_PATH_CHARS], file[MAX_PATH_CHARS];
        path_splitnames(c.path, folder, file);
        EXPECT_STREQ(folder, c.folder) << c.path;
        EXPECT_STREQ(file, c.file) << c.path;
    }
    EXPECT_NE(path_tempfolder(), 0);
}

} // namespace
