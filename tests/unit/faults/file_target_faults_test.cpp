// Exports and reference pages into places that cannot take them: each is reported on the
// console, and leaves no file, no stray temporary file and the target as it was.
#include "rename_patch.h"

#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using faults::RenamePatch;
using faults::Sym;

std::string Read(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Errors(const RenamePatch &p) {
    std::vector<std::string> errors;
    for (const faults::ConsoleLine &l : p.lines)
        if (l.level == MAXHOST_ERROR)
            errors.push_back(l.text);
    return errors;
}

struct Target {
    const char *name;
    // Makes the target in the scratch folder and answers its path, or "" to skip the case.
    std::string (*make)(const std::string &folder, std::string &skip);
    const char *reason; // the system's text the report ends with
};

const Target kTargets[] = {
    {"a folder that does not exist",
     [](const std::string &folder, std::string &) { return folder + "/missing/state.json"; },
     "No such file or directory"},
    {"a path under a regular file",
     [](const std::string &folder, std::string &) {
         Write(folder + "/plain.txt", "plain\n");
         return folder + "/plain.txt/state.json";
     },
     "Not a directory"},
    {"a folder", [](const std::string &folder, std::string &) { return folder + "/home"; },
     "Is a directory"},
    {"a read-only file",
     [](const std::string &folder, std::string &skip) {
         const std::string path = folder + "/readonly.json";
         Write(path, "previous\n");
         chmod(path.c_str(), 0444);
         // The superuser may write any file: the case means nothing then.
         if (access(path.c_str(), W_OK) == 0)
             skip = "the tests run as a user who may write read-only files";
         return path;
     },
     "Permission denied"},
    {"a file of the kernel's that nobody may write",
     [](const std::string &, std::string &skip) {
         if (access("/proc/version", R_OK) != 0)
             skip = "no /proc/version here";
         return std::string("/proc/version");
     },
     nullptr}, // what the kernel answers varies
    {"a device that is full",
     [](const std::string &, std::string &skip) {
         struct stat st;
         if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
             skip = "no /dev/full here";
         return std::string("/dev/full");
     },
     "Operation not supported"}, // a device is refused before anything is written
    {"a pipe with no reader",
     [](const std::string &folder, std::string &) {
         const std::string path = folder + "/pipe.json";
         mkfifo(path.c_str(), 0600);
         return path;
     },
     "Operation not supported"}, // refused at once, never waiting for a reader
};

class FileTargets : public ::testing::TestWithParam<size_t> {};

TEST_P(FileTargets, ExportReportsAndLeavesNoFile) {
    const Target &target = kTargets[GetParam()];
    RenamePatch p;
    std::string skip;
    const std::string path = target.make(p.folder, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const std::string before = p.State();
    // Devices and kernel files are not read: /dev/full never ends.
    struct stat st;
    const bool ours =
        path.rfind(p.folder, 0) == 0 && !(stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    const std::string content = ours ? Read(path) : std::string();

    p.Send(p.a, "exportdict", {Sym(path.c_str())});

    const std::vector<std::string> errors = Errors(p);
    ASSERT_EQ(errors.size(), 1u) << target.name;
    const std::string expected = "A: exportdict : couldnt write " + path + " : ";
    EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
    if (target.reason) {
        EXPECT_EQ(errors[0], expected + target.reason);
    }
    // The scratch folder, the objects and the target are as they were.
    EXPECT_EQ(p.State(), before) << target.name;
    if (ours) {
        EXPECT_EQ(Read(path), content) << target.name;
    }
}

std::string TargetName(const ::testing::TestParamInfo<size_t> &info) {
    std::string name = kTargets[info.param].name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Unwritable, FileTargets, ::testing::Range<size_t>(0, std::size(kTargets)),
                         TargetName);

// The dialog's answer names a file whose full path is longer than the host's paths: the user
// chose a file, so not writing it is said.
TEST(FileTargetsDialog, AnAnswerWithNoPathIsReported) {
    RenamePatch p;
    const std::string folder = p.folder + "/" + std::string(200, 'd');
    std::filesystem::create_directories(folder);
    std::string deep = folder;
    while (deep.size() < 4200) {
        deep += "/" + std::string(200, 'd');
        std::error_code ec;
        std::filesystem::create_directory(deep, ec);
    }
    maxhost_queue_dialog_answer((deep + "/state.json").c_str());
    const std::string before = p.State();
    p.Send(p.a, "exportdict");
    const std::vector<std::string> errors = Errors(p);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("exportdict : "), std::string::npos) << errors.back();
    EXPECT_EQ(p.State(), before);
}

// A cancelled dialog is the user's choice, not a failure: nothing is said.
TEST(FileTargetsDialog, ACancelIsSilent) {
    RenamePatch p;
    maxhost_queue_dialog_answer(nullptr);
    p.Send(p.a, "exportdict");
    EXPECT_TRUE(Errors(p).empty());
}

// The reference page goes into the home folder; without one there is no page and a report.
TEST(ReferencePage, AHomeFolderThatDoesNotExist) {
    RenamePatch p;
    const std::string home = p.folder + "/nobody";
    setenv("HOME", home.c_str(), 1);
    const std::string before = p.State();
    p.Send(p.a, "generatexml");
    const std::vector<std::string> errors = Errors(p);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "A: could not create " + home + "/lumo.rename.maxref.xml");
    EXPECT_EQ(p.State(), before);
    EXPECT_FALSE(std::filesystem::exists(home));
}

} // namespace

namespace {

// A pipe where the reference page goes, with no reader: refused at once, the pipe kept.
TEST(ReferencePageTarget, APipeInTheHomeFolderIsRefusedWithoutWaiting) {
    RenamePatch p;
    const std::string page = p.folder + "/home/lumo.rename.maxref.xml";
    ASSERT_EQ(mkfifo(page.c_str(), 0600), 0);
    p.ClearCapture();
    p.Send(p.a, "generatexml");
    const std::vector<std::string> errors = Errors(p);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "A: could not create " + page);
    struct stat st;
    ASSERT_EQ(stat(page.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
