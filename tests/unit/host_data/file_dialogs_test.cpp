// The open dialog and the older dialog calls, answered from the queue the embedding program
// fills: which answers an open dialog takes, what the embedding program is told, and the
// settings a save dialog follows.
#include "host_data_support.h"
#include "scratch_folder.h"

#include "ext_path.h"

#include <fstream>
#include <string>

namespace {

// Four ASCII characters, one to a byte with the first in the highest: 0x54 T, 0x45 E, 0x58 X, 0x54
// T.
const t_fourcc kText = 0x54455854; // TEXT
const t_fourcc kJson = 0x4A534F4E; // JSON

class FileDialogs : public HostDataTest {
protected:
    void SetUp() override {
        HostDataTest::SetUp();
        ASSERT_TRUE(scratch.made());
        std::ofstream(scratch / "notes.txt") << "x";
        // The queue lies outside the fixture, so an answer left by an earlier test would be taken
        // by this one's first dialog.
        maxhost_clear_dialog_answers();
        maxhost_set_dialog_sink(&FileDialogs::shown, this);
    }
    // The sink holds a pointer to this fixture and has to be removed before the fixture is
    // destroyed. The queue and the extension setting would also carry over into the next test.
    void TearDown() override {
        maxhost_set_dialog_sink(nullptr, nullptr);
        maxhost_clear_dialog_answers();
        saveas_autoextension(false);
        HostDataTest::TearDown();
    }
    // The open dialog with the answer given; the file's full path and kind, or "<cancelled>".
    std::string open(const char *answer, t_fourcc only = 0) {
        // A null answer queues nothing, which is how the tests open a dialog with no answer
        // waiting.
        if (answer)
            maxhost_queue_dialog_answer(answer);
        char name[MAX_FILENAME_CHARS] = "untouched";
        short vol = 0;
        // Neither 0 nor a real kind, so a type the dialog fails to set shows up as "other".
        t_fourcc type = 1;
        t_fourcc types[] = {only};
        // With only at 0 the dialog gets no list and a count of 0, and shows every kind; otherwise
        // it gets a list of one.
        if (open_dialog(name, &vol, &type, only ? types : nullptr, only ? 1 : 0) != 0) {
            EXPECT_STREQ(name, "untouched") << "a cancelled dialog leaves the name";
            return "<cancelled>";
        }
        char full[MAX_PATH_CHARS];
        path_toabsolutesystempath(vol, name, full);
        return std::string(full) + (type == kText ? " TEXT" : " other");
    }

    ScratchFolder scratch{"lumo-dialogs"};
    std::vector<std::string> shownLines;

private:
    // Static because the sink is a plain function pointer; ctx brings back the fixture registered
    // in SetUp. The text is copied into the vector.
    static void shown(void *ctx, const char *text) {
        static_cast<FileDialogs *>(ctx)->shownLines.push_back(text);
    }
};

TEST_F(FileDialogs, AnOpenDialogTakesOnlyAFileItCouldShow) {
    const std::string notes = scratch / "notes.txt";
    struct Case {
        std::string answer;
        t_fourcc only;
        std::string result;
        size_t errors;
    };
    const Case cases[] = {
        {notes, 0, notes + " TEXT", 0},
        {notes, kText, notes + " TEXT", 0},
        {notes, kJson, "<cancelled>", 1},              // not of a kind it shows
        {scratch / "absent.txt", 0, "<cancelled>", 1}, // no such file
        {scratch.path(), 0, "<cancelled>", 1},         // a folder is no file to open
        {"not a path", 0, "<cancelled>", 1},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so the error count belongs to that answer alone.
        lines.clear();
        EXPECT_EQ(open(c.answer.c_str(), c.only), c.result) << c.answer;
        EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), c.errors) << c.answer;
    }
    lines.clear();
    EXPECT_EQ(open(nullptr), "<cancelled>") << "none queued";
    // A null in the queue is an answer in itself, a cancel, and ends the same way as an empty
    // queue.
    maxhost_queue_dialog_answer(nullptr);
    EXPECT_EQ(open(nullptr), "<cancelled>") << "a cancel queued";
    EXPECT_TRUE(textsAt(MAXHOST_ERROR).empty()) << "a cancel is no error";
}

TEST_F(FileDialogs, ThePromptIsToldToTheNextOpenDialogOnly) {
    open_promptset("Choose a table");
    open(nullptr);
    open(nullptr);
    // The embedding program is told of both dialogs, though both are cancelled. The first uses up
    // the prompt, so the second shows an empty one.
    EXPECT_EQ(shownLines, (std::vector<std::string>{"Choose a table", ""}));
}

TEST_F(FileDialogs, SaveDialogsFollowTheKindAndExtensionSettings) {
    struct Case {
        bool autoExtension;
        t_fourcc selected;
        const char *answer;
        const char *name;
        t_fourcc type;
    };
    // With no usable selection the kind is the first one offered. AIFF is not among the two
    // offered, so "table" becomes "table.txt", as it does with a selection of 0. The extension is
    // added only when the setting is on and the name has none.
    const Case cases[] = {
        {false, 0, "table", "table", kText},
        {true, 0, "table", "table.txt", kText},
        {true, kJson, "table", "table.json", kJson},
        {true, kJson, "table.data", "table.data", kJson}, // an extension of its own is kept
        {true, 0x41494646 /* AIFF */, "table", "table.txt", kText}, // not offered: the first
    };
    for (const Case &c : cases) {
        saveas_autoextension(c.autoExtension);
        saveas_setselectedtype(c.selected);
        saveas_promptset("Save the table");
        // No such file exists yet, which a save dialog accepts and an open dialog does not.
        maxhost_queue_dialog_answer((scratch / c.answer).c_str());
        char name[MAX_FILENAME_CHARS] = "default";
        short vol = 0;
        t_fourcc type = 0;
        t_fourcc offered[] = {kText, kJson};
        ASSERT_EQ(saveasdialog_extended(name, &vol, &type, offered, 2), 0) << c.answer;
        EXPECT_STREQ(name, c.name) << c.answer;
        EXPECT_EQ(type, c.type) << c.answer;
    }
    saveas_autoextension(false);
    maxhost_queue_dialog_answer((scratch / "plain").c_str());
    char name[MAX_FILENAME_CHARS] = "x";
    // bin starts at 7 so that the 0 checked below must have been written by the call.
    short vol = 0, bin = 7;
    EXPECT_EQ(saveas_dialog(name, &vol, &bin), 0);
    EXPECT_STREQ(name, "plain");
    EXPECT_EQ(bin, 0);
    // The call before took the only answer queued, so this one is cancelled.
    EXPECT_NE(saveas_dialog(name, &vol, &bin), 0) << "none queued";
}

} // namespace
