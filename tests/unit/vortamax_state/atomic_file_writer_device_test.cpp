// A target that is a device is written in place, never replaced by a renamed regular file.
#include "vortamax/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "scratch_folder.h"

namespace {

bool isCharacterDevice(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

TEST(AtomicFileWriterDevices, WritesIntoTheDeviceAndKeepsIt) {
    struct Case {
        const char *path;
        bool committed;
    } cases[] = {{"/dev/null", true}, {"/dev/full", false}};
    for (const Case &c : cases) {
        ASSERT_TRUE(isCharacterDevice(c.path)) << c.path;
        vortamax::AtomicFileWriter writer(c.path);
        ASSERT_TRUE(writer.IsOpen()) << c.path;
        writer.Stream() << "{\n}\n";
        EXPECT_EQ(writer.Commit(), c.committed) << c.path;
        EXPECT_TRUE(isCharacterDevice(c.path)) << c.path;
    }
}

TEST(AtomicFileWriterDevices, AFolderIsNoTarget) {
    const ScratchFolder folder("atomic-writer-folder");
    ASSERT_TRUE(folder.made());
    vortamax::AtomicFileWriter writer(folder.path());
    EXPECT_FALSE(writer.IsOpen());
}

} // namespace
