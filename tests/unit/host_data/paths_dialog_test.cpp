// Path ids, full path names, and the save dialog answered from the queue.
#include "host_data_support.h"

#include "ext_path.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const t_fourcc kJson = 0x4A534F4E; // "JSON"

// Takes path names apart into a folder id and a file name, joins them again, and runs the save
// dialog, which answers in the same two parts. Dialog answers come from a queue that outlives a
// single test, so the fixture empties it before and after each one. A sink records the default
// name of every dialog shown, including those that end cancelled.
class PathsDialog : public HostDataTest {
protected:
    void SetUp() override {
        HostDataTest::SetUp();
        maxhost_clear_dialog_answers();
        maxhost_set_dialog_sink(&PathsDialog::shown, this);
    }
    void TearDown() override {
        // The sink holds a bare pointer to this fixture, which is destroyed after the test, so it
        // must be unhooked here.
        maxhost_set_dialog_sink(nullptr, nullptr);
        maxhost_clear_dialog_answers();
        HostDataTest::TearDown();
    }

    // Runs the dialog with a default name; the full path chosen, or "<cancelled>".
    std::string save_as(const char *default_name) {
        // Goes in as the default name and comes back as the chosen one, so it needs the full
        // MAX_FILENAME_CHARS whatever the length of the default.
        char name[MAX_FILENAME_CHARS] = {};
        std::snprintf(name, sizeof name, "%s", default_name);
        short vol = 0;
        t_fourcc type = 0;
        t_fourcc types[] = {kJson};
        if (saveasdialog_extended(name, &vol, &type, types, 1) != 0)
            return "<cancelled>";
        // type started at 0, so this shows that the dialog filled it in from the one type on
        // offer.
        EXPECT_EQ(type, kJson);
        char full[MAX_PATH_CHARS];
        if (path_topotentialname(vol, name, full, 0) != 0)
            return "<no path>";
        return full;
    }

    std::vector<std::string> shown_names;

private:
    static void shown(void *ctx, const char *default_name) {
        static_cast<PathsDialog *>(ctx)->shown_names.push_back(default_name);
    }
};

TEST_F(PathsDialog, PathnameRoundTripsThroughItsFolderId) {
    struct Case {
        const char *path;
        const char *file;
        const char *full;
        const char *system; // path_toabsolutesystempath's form
    };
    // The rows cover a file in a folder, a file at the root, both with and without a volume, and a
    // folder alone. At the root the join must not double the slash: "Disk:/top.json" comes back as
    // it was. A trailing slash gives an empty file name and is gone from the joined path.
    const Case cases[] = {
        {"Disk:/Users/me/file.json", "file.json", "Disk:/Users/me/file.json",
         "/Users/me/file.json"},
        {"Disk:/top.json", "top.json", "Disk:/top.json", "/top.json"},
        {"/no/such/dir/out.json", "out.json", "/no/such/dir/out.json", "/no/such/dir/out.json"},
        {"/root.json", "root.json", "/root.json", "/root.json"},
        {"Disk:/Users/me/", "", "Disk:/Users/me", "/Users/me"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        short path = 0;
        // Starts as junk so that a folder path, which has no file part, is seen to empty the
        // buffer.
        char file[MAX_FILENAME_CHARS] = "junk";
        ASSERT_EQ(path_frompathname(c.path, &path, file), 0);
        EXPECT_GT(path, 0);
        EXPECT_STREQ(file, c.file);
        char full[MAX_PATH_CHARS];
        ASSERT_EQ(path_topotentialname(path, file, full, 0), 0);
        EXPECT_STREQ(full, c.full);
        ASSERT_EQ(path_toabsolutesystempath(path, file, full), MAX_ERR_NONE);
        EXPECT_STREQ(full, c.system);
    }
    char full[MAX_PATH_CHARS] = "junk";
    // An id that stands for no folder must also clear the output, so a caller that ignores the
    // error does not go on with an old path.
    EXPECT_EQ(path_toabsolutesystempath(-7, "x", full), MAX_ERR_GENERIC);
    EXPECT_STREQ(full, "");
    short a = 0, b = 0;
    path_frompathname("Disk:/Users/me/a.txt", &a, nullptr);
    path_frompathname("Disk:/Users/me/b.txt", &b, nullptr);
    EXPECT_EQ(a, b); // one folder, one id
}

TEST_F(PathsDialog, AnExistingFolderIsAFolder) {
    // A writable array, because mkdtemp puts the real name over the X's in place.
    char dir[] = "/tmp/host_data_pathsXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    short path = 0;
    char file[MAX_FILENAME_CHARS] = "junk";
    // There is no trailing slash, so only the folder's existence on disk tells it from a file. A
    // path that does not exist, such as "/no/such/dir/out.json" above, is split at its last slash
    // instead.
    ASSERT_EQ(path_frompathname(dir, &path, file), 0);
    EXPECT_STREQ(file, "");
    char full[MAX_PATH_CHARS];
    ASSERT_EQ(path_topotentialname(path, "x.json", full, 0), 0);
    EXPECT_EQ(std::string(full), std::string(dir) + "/x.json");
    rmdir(dir);
}

TEST_F(PathsDialog, RefusesWhatIsNoPathAndWhatWouldNotFit) {
    short path = 0;
    char file[MAX_FILENAME_CHARS];
    for (const char *bad : {"relative/file", "", ":/x", "Vol/x:/y", "Disk:relative"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(path_frompathname(bad, &path, file), 0);
    }
    // MAX_FILENAME_CHARS letters leave no room for the closing NUL, so this is the shortest name
    // that must be refused.
    const std::string long_name(MAX_FILENAME_CHARS, 'n');
    EXPECT_NE(path_frompathname(("/nowhere/" + long_name).c_str(), &path, file), 0);

    char full[MAX_PATH_CHARS] = "junk";
    EXPECT_NE(path_topotentialname(31000, "f", full, 0), 0);
    EXPECT_STREQ(full, "");
    ASSERT_EQ(path_frompathname("/nowhere/x", &path, nullptr), 0);
    const std::string too_long(MAX_PATH_CHARS, 'f');
    // The folder id is valid here, so the refusal comes from the length alone, and the buffer is
    // emptied rather than left with a cut-off path.
    EXPECT_NE(path_topotentialname(path, too_long.c_str(), full, 0), 0);
    EXPECT_STREQ(full, "");
}

TEST_F(PathsDialog, AnswersComeInOrderAndTheSinkSeesTheDefaultName) {
    maxhost_queue_dialog_answer("Disk:/Users/me/state.json");
    maxhost_queue_dialog_answer(nullptr);
    maxhost_queue_dialog_answer("/nowhere/out/");
    maxhost_queue_dialog_answer("/nowhere/other.json");

    EXPECT_EQ(save_as("file.json"), "Disk:/Users/me/state.json");
    EXPECT_EQ(save_as("file.json"), "<cancelled>");
    EXPECT_EQ(save_as("file.json"), "/nowhere/out/file.json"); // a folder keeps the default name
    // Drops the fourth answer, "/nowhere/other.json", which would otherwise be given to the next
    // dialog.
    maxhost_clear_dialog_answers();
    EXPECT_EQ(save_as("file.json"), "<cancelled>"); // nothing queued
    EXPECT_EQ(shown_names, (std::vector<std::string>(4, "file.json")));
    EXPECT_TRUE(lines.empty());
}

TEST_F(PathsDialog, ABadAnswerIsReportedAndCancelsWithoutOverflow) {
    maxhost_queue_dialog_answer("not a path");
    const std::string long_name(MAX_FILENAME_CHARS, 'n');
    // With its NUL this name is one byte longer than the buffer save_as hands to the dialog, so
    // copying it unchecked would write past the end.
    maxhost_queue_dialog_answer(("/nowhere/" + long_name).c_str());
    EXPECT_EQ(save_as("file.json"), "<cancelled>");
    EXPECT_EQ(save_as("file.json"), "<cancelled>");
    // Each bad answer is used up by its own dialog and reported once; the first does not block the
    // second.
    ASSERT_EQ(textsAt(MAXHOST_ERROR).size(), 2u);
    EXPECT_EQ(textsAt(MAXHOST_ERROR)[0],
              "dialog: \"not a path\" is not a path, the save dialog is cancelled");

    // The longest name that fits, with its NUL, is taken whole.
    const std::string fits(MAX_FILENAME_CHARS - 1, 'f');
    // The other side of the limit: MAX_FILENAME_CHARS - 1 letters and the NUL fill the buffer
    // exactly.
    maxhost_queue_dialog_answer(("/nowhere/" + fits).c_str());
    EXPECT_EQ(save_as("file.json"), "/nowhere/" + fits);
}

} // namespace
