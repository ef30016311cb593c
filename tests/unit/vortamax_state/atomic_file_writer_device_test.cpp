// A device is never replaced by a renamed regular file: /dev/null takes the text, any other
// device is refused before anything is written.
#include "vortamax/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "scratch_folder.h"

namespace {

bool isCharacterDevice(const char *path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

TEST(AtomicFileWriterDevices, TheNullDeviceTakesTheTextOtherDevicesAreRefused) {
    struct Case {
        const char *path;
        bool opened;
    } cases[] = {{"/dev/null", true}, {"/dev/full", false}, {"/dev/zero", false}};
    for (const Case &c : cases) {
        ASSERT_TRUE(isCharacterDevice(c.path)) << c.path;
        vortamax::AtomicFileWriter writer(c.path);
        ASSERT_EQ(writer.IsOpen(), c.opened) << c.path;
        if (!c.opened) {
            EXPECT_EQ(writer.Error(), ENOTSUP) << c.path;
        }
        writer.Stream() << "{\n}\n";
        EXPECT_EQ(writer.Commit(), c.opened) << c.path;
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
