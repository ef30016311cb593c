// Preferences: values kept across a fresh read of the file, the folder taken from
// $XDG_CONFIG_HOME (a scratch folder here), and dictionaries written beside them.
#include "host_data_support.h"

#include "ext_preferences.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These tests drive the preferences functions against a scratch folder made for each test, with
// XDG_CONFIG_HOME pointing at it. The host holds its store in memory and looks at the variable
// when a preferences function is next called, so switching stores takes two steps: change the
// variable, then make a call. TearDown uses this to release the store before deleting the folder,
// and rereadFromFile uses it to force a load from disk. The base fixture collects console output
// in lines, which tests clear before counting messages.
class Preferences : public HostCapture {
protected:
    void SetUp() override {
        HostCapture::SetUp();
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char folder[] = "/tmp/maxhost-prefs-XXXXXX";
        // A fatal failure here skips the test body but still runs TearDown, where the empty
        // folder_ makes the rm command name nothing.
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        // Another folder: the store of this one is let go before its files are removed.
        setenv("XDG_CONFIG_HOME", "/nonexistent-maxhost-prefs", 1);
        // Called for its side effect: changing the variable does nothing until a preferences
        // function looks at it.
        simpleprefs_dictionary();
        std::system(("rm -rf '" + folder_ + "'").c_str());
        HostCapture::TearDown();
    }

    // The store read again from the file, as a new run of the host would.
    void rereadFromFile() {
        const std::string here = folder_;
        // Going straight on without this detour would leave the old store in memory, and the tests
        // would pass without the file being read. The load itself waits for the next preferences
        // call after the variable is put back.
        setenv("XDG_CONFIG_HOME", "/nonexistent-maxhost-prefs", 1);
        simpleprefs_dictionary();
        setenv("XDG_CONFIG_HOME", here.c_str(), 1);
    }

    std::string folder_;
};

TEST_F(Preferences, ValuesSurviveAFreshReadOfTheFile) {
    preferences_setlong("voices", 8);
    preferences_setchar("flag", 1);
    preferences_setsym("theme", gensym("dark"));
    t_atom three[3];
    atom_setlong(&three[0], 1);
    atom_setfloat(&three[1], 2.5);
    atom_setsym(&three[2], gensym("c"));
    preferences_setatoms("list", 3, three);
    preferences_setlong("voices", 16); // replaces

    // Checked before the reread, so a host that saved only on letting go of its store would fail
    // here.
    std::ifstream file(folder_ + "/maxhost/preferences.json");
    ASSERT_TRUE(file) << "written at once";
    rereadFromFile();

    EXPECT_EQ(preferences_getlong("voices"), 16);
    EXPECT_EQ(preferences_getchar("flag"), 1);
    EXPECT_EQ(preferences_getsym("theme"), gensym("dark"));
    long ac = 0;
    t_atom *av = nullptr;
    ASSERT_EQ(preferences_getatoms("list", &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 3);
    EXPECT_EQ(atom_getlong(&av[0]), 1);
    EXPECT_DOUBLE_EQ(atom_getfloat(&av[1]), 2.5);
    EXPECT_EQ(atom_getsym(&av[2]), gensym("c"));
    // The atoms were allocated by the call and belong to the caller.
    sysmem_freeptr(av);
    t_atom a;
    EXPECT_EQ(preferences_getatomforkey(gensym("voices"), &a), MAX_ERR_NONE);
    EXPECT_EQ(atom_getlong(&a), 16);
    EXPECT_TRUE(dictionary_hasentry(simpleprefs_dictionary(), gensym("theme")));

    // Missing names.
    EXPECT_EQ(preferences_getlong("absent"), 0);
    EXPECT_EQ(preferences_getsym("absent"), gensym(""));
    // av still holds the freed address from above, so the null check shows that a failed call
    // clears it.
    EXPECT_EQ(preferences_getatoms("absent", &ac, &av), MAX_ERR_GENERIC);
    EXPECT_EQ(av, nullptr);
}

TEST_F(Preferences, AnotherFolderIsAnotherStore) {
    preferences_setlong("voices", 4);
    const std::string first = folder_;
    // This folder does not exist and lies inside the scratch folder, so TearDown would remove
    // anything written there.
    setenv("XDG_CONFIG_HOME", (first + "/elsewhere").c_str(), 1);
    EXPECT_EQ(preferences_getlong("voices"), 0);
    setenv("XDG_CONFIG_HOME", first.c_str(), 1);
    EXPECT_EQ(preferences_getlong("voices"), 4);
}

TEST_F(Preferences, DictionariesWrittenAndReadInTheFolder) {
    t_dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("size"), 3);
    dictionary_appendsym(d, gensym("name"), gensym("lumo"));
    ASSERT_EQ(preferences_writedictionary(d, "lumo.json"), MAX_ERR_NONE);
    // Freed before the read, so what comes back can have come only from the file.
    object_free(d);

    t_dictionary *back = nullptr;
    ASSERT_EQ(preferences_readdictionary("lumo.json", &back), MAX_ERR_NONE);
    t_atom_long size = 0;
    dictionary_getlong(back, gensym("size"), &size);
    EXPECT_EQ(size, 3);
    object_free(back);

    // A name that would leave the folder, and a file not there.
    lines.clear();
    // back still points to the freed dictionary, and the failed reads must set it to null.
    EXPECT_EQ(preferences_readdictionary("../lumo.json", &back), MAX_ERR_GENERIC);
    EXPECT_EQ(preferences_readdictionary("missing.json", &back), MAX_ERR_GENERIC);
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Preferences, AFileThatIsNoDictionaryIsReportedAndLeftAlone) {
    const std::string dir = folder_ + "/maxhost";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // store is reread.
    std::ofstream(dir + "/preferences.json") << "not json";
    rereadFromFile();
    // Cleared after the reread, because the file is loaded, and its one message posted, by the
    // preferences_getlong call that follows.
    lines.clear();
    EXPECT_EQ(preferences_getlong("voices"), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("no dictionary"), std::string::npos) << lines[0].text;
    preferences_setlong("voices", 2);
    EXPECT_EQ(preferences_getlong("voices"), 2) << "kept in memory";
    std::ifstream file(dir + "/preferences.json");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not json") << "the user's file is not written over";
}

} // namespace
