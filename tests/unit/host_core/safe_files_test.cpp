// The host's one reader and writer of whole files: a write that fails midway (the file size
// limit standing for a full disk) leaves the old file whole and no temporary file behind; a
// read past the size limit is refused; a link is written through, the link kept.
#include "maxhost/safe_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class SafeFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/maxhost-safe-files.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string path(const char *name) const { return dir_ + "/" + name; }
    static std::string contents(const std::string &file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int entries() const {
        int n = 0;
        DIR *d = opendir(dir_.c_str());
        while (dirent *e = readdir(d))
            n += e->d_name[0] != '.' || std::string(e->d_name).rfind(".tmp-", 0) == 0;
        closedir(d);
        return n;
    }

    std::string dir_;
};

TEST_F(SafeFilesTest, AWriteThatFailsMidwayLeavesTheOldFileWhole) {
    std::string why;
    ASSERT_TRUE(maxhost::writeWholeFile(path("f"), "old text\n", why)) << why;
    // The size limit makes the write fail as a full disk would, after part of it was written.
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = maxhost::writeWholeFile(path("f"), std::string(100000, 'x'), why);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_NE(why.find("cannot write " + path("f") + ": File too large"), std::string::npos) << why;
    EXPECT_EQ(contents(path("f")), "old text\n");
    EXPECT_EQ(entries(), 1) << "a temporary file was left behind";
}

TEST_F(SafeFilesTest, AReadPastTheLimitIsRefused) {
    std::string why, text;
    ASSERT_TRUE(maxhost::writeWholeFile(path("big"), std::string(3 << 20, 'x'), why));
    EXPECT_FALSE(maxhost::readWholeFile(path("big"), text, why, 1 << 20));
    EXPECT_EQ(why, "cannot read " + path("big") + ": too large (3 MB, at most 1 MB)");
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(maxhost::readWholeFile(path("big"), text, why));
    EXPECT_EQ(text.size(), std::size_t(3 << 20));
}

TEST_F(SafeFilesTest, ALinkIsWrittenThroughAndKept) {
    std::string why;
    ASSERT_TRUE(maxhost::writeWholeFile(path("target"), "one", why));
    ASSERT_EQ(symlink("target", path("link").c_str()), 0);
    ASSERT_TRUE(maxhost::writeWholeFile(path("link"), "two", why)) << why;
    char to[64] = {};
    EXPECT_GT(readlink(path("link").c_str(), to, sizeof to - 1), 0);
    EXPECT_STREQ(to, "target");
    EXPECT_EQ(contents(path("target")), "two");
    ASSERT_EQ(symlink("nowhere", path("dangling").c_str()), 0);
    EXPECT_FALSE(maxhost::writeWholeFile(path("dangling"), "three", why));
    EXPECT_EQ(why, "cannot write " + path("dangling") + ": a link to no file: not followed");
}

} // namespace
