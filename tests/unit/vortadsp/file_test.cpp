/*
 * Checks how File turns a written path into an absolute one: trimming blanks, unescaping,
 * expanding "~", resolving against the working directory and dropping trailing separators. Results
 * depend on the process-wide working directory and on HOME and "home", so the fixture replaces all
 * three before a test and restores them afterwards. Most tests feed tables to ExpectAll, while
 * others change the environment midway and parse again. Expected values are built from the
 * fixture's own directories rather than fixed text.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "vortadsp/File.h"

using vortadsp::File;
using vortadsp::String;

namespace {

// Gives an empty string when the directory can't be read; TearDown takes that as having nowhere to
// return to.
std::string WorkingDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) != nullptr ? std::string(buffer) : std::string();
}

// Keeps an unset variable apart from one set to empty text. The value is copied because the
// pointer from getenv may stop being valid once the environment changes.
std::optional<std::string> Environment(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// The counterpart of Environment: no value removes the variable, and an empty one is set as empty.
void SetEnvironment(const char *name, const std::optional<std::string> &value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

std::string Parsed(const char *path) {
    return File::parseAbsolutePath(String(path)).Str();
}

struct PathCase {
    std::string input;
    std::string expected;
};

} // namespace

// Runs in a fresh working directory <tmp>/w/d, with HOME set to a fixed text
// and "home" unset; everything is put back afterwards.
class vortadspFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The old state is read before the first assertion, since TearDown runs even when a failed
        // assertion ends SetUp early.
        m_savedDirectory = WorkingDirectory();
        m_savedHome = Environment("HOME");
        m_savedLowerHome = Environment("home");

        // Must be a writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/vortadsp_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        ASSERT_EQ(mkdir((m_root + "/w").c_str(), 0700), 0);
        ASSERT_EQ(mkdir((m_root + "/w/d").c_str(), 0700), 0);
        ASSERT_EQ(chdir((m_root + "/w/d").c_str()), 0);
        // If the temporary directory is reached through a symbolic link, getcwd gives the resolved
        // path, so expectations built from m_root would not match.
        m_d = WorkingDirectory(); // as the system spells it
        // Drops the last component to get the parent: ".../w/d" becomes ".../w".
        m_w = m_d.substr(0, m_d.rfind('/'));

        setenv("HOME", kHome, 1);
        unsetenv("home");
    }

    void TearDown() override {
        // Leaves the temporary tree before removing it. The directories then go from the innermost
        // outwards, as rmdir takes only empty ones.
        if (!m_savedDirectory.empty()) {
            EXPECT_EQ(chdir(m_savedDirectory.c_str()), 0);
        }
        SetEnvironment("HOME", m_savedHome);
        SetEnvironment("home", m_savedLowerHome);
        rmdir((m_root + "/w/d").c_str());
        rmdir((m_root + "/w").c_str());
        rmdir(m_root.c_str());
    }

    // Holds the static parser and the File constructor to the same result, so the two can't drift
    // apart.
    static void ExpectAll(const std::vector<PathCase> &cases) {
        for (const auto &c : cases) {
            SCOPED_TRACE("path \"" + c.input + "\"");
            EXPECT_EQ(Parsed(c.input.c_str()), c.expected);
            EXPECT_EQ(File(String(c.input.c_str())).GetPath().Str(), c.expected);
        }
    }

    static constexpr const char *kHome = "/home/tester";
    std::string m_root;
    std::string m_w;
    std::string m_d;

private:
    std::string m_savedDirectory;
    std::optional<std::string> m_savedHome;
    std::optional<std::string> m_savedLowerHome;
};

// One or more trailing separators are dropped, but the root keeps its single "/". An escaped blank
// turns into a plain one, while unescaped blanks at both ends go.
TEST_F(vortadspFile, AbsolutePathsAndBlanks) {
    ExpectAll({
        {"", ""},
        {"   ", m_d}, // not empty: trimmed to an empty relative path
        {"/", "/"},
        {"//", "/"},
        {"/a/b///", "/a/b"},
        {"  /a/my\\ file  ", "/a/my file"},
        {"\t/a/b\n", "/a/b"},
        {"/a/./b/../c//d", "/a/./b/../c//d"}, // nothing inside the path is normalised
    });
}

// An unknown user name leaves the text as written; it is not resolved against the working
// directory either.
TEST_F(vortadspFile, HomeExpansion) {
    const std::string home = kHome;
    ExpectAll({
        {"~", home},
        {"~/", home},
        {"~/music/", home + "/music"},
        {"~/x", home + "/x"},
        {"~vortadsp_no_such_user/x", "~vortadsp_no_such_user/x"},
        {"~vortadsp_no_such_user", "~vortadsp_no_such_user"},
    });
}

TEST_F(vortadspFile, KnownUserExpansion) {
    const passwd *const user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    // Name and directory are copied because getpwuid may return static storage that a later user
    // lookup overwrites.
    const std::string name = user->pw_name;
    std::string directory = user->pw_dir;
    // Ensures one separator before the rest is joined: "/home/u" becomes "/home/u/", so "~u/x" is
    // expected as "/home/u/x".
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    ExpectAll({
        {"~" + name + "/x", directory + "x"},
        {"~" + name + "/x/", directory + "x"},
        {"~" + name, "~" + name}, // a user name without "/" is never expanded
    });
}

// The order is HOME, then "home", then the working directory. Expansion of "~/x" and
// GetUserHomeDirectory must agree at each step.
TEST_F(vortadspFile, HomeFallsBackToLowerCaseHomeThenWorkingDirectory) {
    unsetenv("HOME");
    setenv("home", "/h", 1);
    EXPECT_EQ(Parsed("~/x"), "/h/x");
    EXPECT_EQ(File::GetUserHomeDirectory().GetPath().Str(), "/h");

    unsetenv("home");
    EXPECT_EQ(Parsed("~/x"), m_d + "/x");
    EXPECT_EQ(File::GetUserHomeDirectory().GetPath().Str(), m_d);
}

// The value is neither expanded nor stripped of its final "/", so "~elsewhere/" joined with "/x"
// keeps both separators.
TEST_F(vortadspFile, HomeBeginningWithTildeIsUsedAsItStands) {
    setenv("HOME", "~elsewhere/", 1);
    EXPECT_EQ(File::GetUserHomeDirectory().GetPath().Str(), "~elsewhere/");
    EXPECT_EQ(Parsed("~/x"), "~elsewhere//x");

    setenv("HOME", "~", 1);
    EXPECT_EQ(Parsed("~"), "~");

    // Blanks before the "~" are trimmed by the parsing, so such a value begins
    // with "~" just the same and is never expanded again.
    for (const char *value : {" ~", "\t~/h", "  ~elsewhere"}) {
        SCOPED_TRACE(std::string("HOME \"") + value + "\"");
        setenv("HOME", value, 1);
        EXPECT_EQ(File::GetUserHomeDirectory().GetPath().Str(), value);
        EXPECT_EQ(Parsed("~/x"), std::string(value) + "/x");
    }
}

// Only leading "./" and "../" steps and a whole ".." are resolved. For "./../x", "./" is dropped,
// "../" climbs from m_d to m_w, and "x" is appended. A lone "." and names such as "..x" count as
// ordinary names.
TEST_F(vortadspFile, RelativePathsResolveAgainstWorkingDirectory) {
    ExpectAll({
        {"x/y", m_d + "/x/y"},
        {"x/", m_d + "/x"},
        {"./x", m_d + "/x"},
        {"../x", m_w + "/x"},
        {"./../x", m_w + "/x"},
        {"..", m_w},
        {"../", m_w},
        {".hidden", m_d + "/.hidden"},
        {".", m_d + "/."},
        {"./.", m_d + "/."},
        {"..x", m_d + "/..x"},
        {"../../../../../../../../../../../../x", "/x"}, // climbing stops at the root
    });
}

// A relative path climbs from the base: from "/a", the first ".." reaches the root, the second
// stays there, and "x" gives "/x". An absolute path replaces the base, and an empty one leaves it
// unchanged.
TEST_F(vortadspFile, ChildFiles) {
    const struct {
        const char *base;
        const char *relative;
        const char *expected;
    } cases[] = {
        {"/a", "../../x", "/x"},   {"/a/b", "c", "/a/b/c"}, {"/a/b", "../c", "/a/c"},
        {"/a/b", "/abs/", "/abs"}, {"/", "x", "/x"},        {"/", "..", "/"},
        {"/a", "", "/a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
        EXPECT_EQ(File(String(c.base)).GetChildFile(String(c.relative)).GetPath().Str(),
                  c.expected);
    }
    // A path starting with "~" also ignores the base.
    EXPECT_EQ(File(String("/a")).GetChildFile(String("~/x")).GetPath().Str(),
              std::string(kHome) + "/x");
}

TEST_F(vortadspFile, FileNames) {
    EXPECT_EQ(File(String("/a/b")).GetFileName().Str(), "b");
    EXPECT_EQ(File(String("/a/b/c.txt")).GetFileName().Str(), "c.txt");
    EXPECT_EQ(File(String("c.txt")).GetFileName().Str(), "c.txt");
    EXPECT_EQ(File(String("/")).GetFileName().Str(), "");
    EXPECT_EQ(File(String("")).GetFileName().Str(), "");
    EXPECT_EQ(File().GetFileName().Str(), "");

    // Such a HOME value is kept as it stands, which yields a File whose path has no separator; the
    // whole path is then the name.
    setenv("HOME", "~name", 1);
    EXPECT_EQ(File::GetUserHomeDirectory().GetFileName().Str(), "~name")
        << "a path without any \"/\"";
}

TEST_F(vortadspFile, UnreadableWorkingDirectoryGivesEmptyPath) {
    // Removing the directory the process stands in makes getcwd fail. Relative paths are then
    // joined to an empty base, so "x" gives "/x". TearDown later leaves by the saved absolute
    // path.
    const std::string gone = m_root + "/gone";
    ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_EQ(rmdir(gone.c_str()), 0);

    EXPECT_EQ(File::GetCurrentWorkingDirectory().GetPath().Str(), "");
    EXPECT_EQ(Parsed("x"), "/x");
    EXPECT_EQ(Parsed(".."), "/");
}

TEST(vortadspFileConstants, SeparatorAndNonExistent) {
    EXPECT_EQ(File::SeparatorString.Str(), "/");
    EXPECT_TRUE(File::NonExistent.GetPath().IsEmpty());
    EXPECT_TRUE(File().GetPath().IsEmpty());
}
