// The JSON state file: its exact text, valid JSON for every value, the choice of the file
// (argument or save dialog) and what happens when it cannot be written.
#include "holder_class.h"

#include <cmath>
#include <dirent.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Exercises the JSON exporter in two ways: by sending exportdict to a Holder, and by calling the
// library functions with dictionaries or atoms made by hand. Files go into the scratch folder and
// are compared byte for byte with expected text, while ParsedText also runs them through an
// independent parser. Save dialogs are answered from a queue that a test fills before it triggers
// the export, and the default names they show collect in the fixture. FolderEntries lists what is
// left on disk, so that stray files show up; a folder that cannot be opened gives an empty list.
std::vector<std::string> FolderEntries(const std::string &folder) {
    std::vector<std::string> names;
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *e = readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(dir);
    }
    return names;
}

// Gives each test a fresh holder with a dump outlet and records the save dialogs that the host is
// asked to open.
class JsonExport : public StateTest {
protected:
    Holder *x = nullptr;
    std::vector<std::string> dialogs; // default file names the save dialog showed

    void SetUp() override {
        StateTest::SetUp();
        x = NewHolder();
        // The sink is a plain function pointer with a context argument, so the lambda captures
        // nothing and reaches the fixture through ctx.
        maxhost_set_dialog_sink(
            [](void *ctx, const char *name) {
                static_cast<JsonExport *>(ctx)->dialogs.push_back(name);
            },
            this);
    }
    void TearDown() override {
        // The host must drop its pointer to this fixture before the fixture is destroyed.
        maxhost_set_dialog_sink(nullptr, nullptr);
        object_free(x);
        StateTest::TearDown();
    }
    void ExportDict(std::vector<t_atom> args) {
        maxhost_send(&x->ob, 0, gensym("exportdict"), static_cast<long>(args.size()), args.data());
    }
    // The file's text, after checking that a real parser takes it as one JSON object.
    std::string ParsedText(const std::string &path, nlohmann::json &json) {
        // A parse failure is recorded but does not stop the test, so the text is still returned
        // and the caller's comparison shows where it differs.
        const std::string text = ReadFile(path);
        EXPECT_NO_THROW(json = nlohmann::json::parse(text)) << text;
        EXPECT_TRUE(json.is_object());
        return text;
    }
};

// The byte comparison fixes the layout, while the parsed values show that the escaping can be
// undone: the quotes inside the name come back as plain quotes. An export to a named file posts
// nothing and opens no dialog.
TEST_F(JsonExport, StateFileIsExact) {
    FillHolder(x);
    const std::string path = folder + "/state.json";
    ExportDict({symAtom(path.c_str())});
    nlohmann::json json;
    EXPECT_EQ(ParsedText(path, json), ReadFile(VMSTATE_EXPECTED_DIR "/holder_state.json"));
    EXPECT_EQ(json["name"], "lead \"vox\"");
    EXPECT_EQ(json["values"], nlohmann::json::array({1, 2, 3}));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(dialogs.empty());
}

// Values without a JSON form are written as null, and keys and symbols are escaped.
TEST_F(JsonExport, EveryValueStaysValidJson) {
    t_dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("quote\"key"), gensym("back\\slash"));
    dictionary_appendsym(d, gensym("ctl"), gensym("tab\there\nnew\x01"));
    dictionary_appendfloat(d, gensym("nan"), std::nan(""));
    t_atom object;
    // An atom that holds an object pointer has no JSON form, like NaN and infinity.
    atom_setobj(&object, x);
    t_atom mixed[4] = {longAtom(1), floatAtom(std::numeric_limits<double>::infinity()), object,
                       symAtom("z")};
    dictionary_appendatoms(d, gensym("mixed"), 4, mixed);
    dictionary_appenddictionary(d, gensym("nested"),
                                reinterpret_cast<t_object *>(dictionary_new()));
    dictionary_appendatomarray(d, gensym("empty"),
                               reinterpret_cast<t_object *>(atomarray_new(0, nullptr)));
    // A null in the last place checks the closing of the list, which differs after a string and
    // after other values.
    t_atom lastnull[2] = {symAtom("a"), object};
    dictionary_appendatoms(d, gensym("lastnull"), 2, lastnull);
    const std::string path = folder + "/odd.json";
    EXPECT_TRUE(vortamax::export_dictionary_json(&x->ob, d, path.c_str()));
    nlohmann::json json;
    EXPECT_EQ(ParsedText(path, json), ReadFile(VMSTATE_EXPECTED_DIR "/odd_values.json"));
    EXPECT_EQ(json["quote\"key"], "back\\slash");
    EXPECT_EQ(json["ctl"], "tab\there\nnew\x01");
    // The nested dictionary and the atom array belong to d once appended, so freeing d releases
    // them too.
    object_free(d);
}

// With no keys, the braces stand on their own lines with no blank line between them.
TEST_F(JsonExport, EmptyStateIsTwoLines) {
    t_dictionary *d = dictionary_new();
    const std::string path = folder + "/empty.json";
    EXPECT_TRUE(vortamax::export_dictionary_json(&x->ob, d, path.c_str()));
    nlohmann::json json;
    EXPECT_EQ(ParsedText(path, json), "{\n}\n");
    object_free(d);
}

// No atoms give an empty text, one atom a bare value and several a bracketed list. The closing
// bracket follows a string directly but has a space before it after a number or null.
TEST_F(JsonExport, ValueTexts) {
    t_atom object;
    atom_setobj(&object, x);
    struct Case {
        std::vector<t_atom> atoms;
        std::string text;
    };
    // Floats pass through single precision. Near 1234567 neighbouring single values are 0.125
    // apart, so 1234567.89 lands on 1234567.875 and is printed with six decimals.
    const std::vector<Case> cases = {
        {{}, ""},
        {{symAtom("source")}, "\"source\""},
        {{floatAtom(0.5)}, "0.500000"},
        {{floatAtom(1.0)}, "1.000000"},
        {{floatAtom(0.1)}, "0.100000"},
        {{floatAtom(1234567.89)}, "1234567.875000"}, // single precision
        {{longAtom(-3)}, "-3"},
        {{longAtom(1), longAtom(2), longAtom(3)}, "[ 1, 2, 3 ]"},
        {{floatAtom(0.5), floatAtom(2)}, "[ 0.500000, 2.000000 ]"},
        {{symAtom("a"), symAtom("b")}, "[ \"a\", \"b\"]"},
        {{longAtom(1), symAtom("x y")}, "[ 1, \"x y\"]"},
        {{floatAtom(std::nan(""))}, "null"},
        {{object}, "null"},
        {{object, longAtom(2)}, "[ null, 2 ]"},
        {{longAtom(2), floatAtom(-std::numeric_limits<double>::infinity())}, "[ 2, null ]"},
        {{symAtom("\"\\\x1f")}, "\"\\\"\\\\\\u001f\""},
    };
    for (const Case &c : cases) {
        // Starting from a non-empty string shows that the function replaces the text rather than
        // appending, even for the empty list.
        std::string text = "stale";
        std::vector<t_atom> atoms = c.atoms;
        vortamax::atomarray2json(atoms.size(), atoms.empty() ? nullptr : atoms.data(), text);
        EXPECT_EQ(text, c.text);
    }
}

// Remains of the 4000 old characters would break the comparison, and the folder listing shows that
// no temporary file stays beside the result.
TEST_F(JsonExport, ExistingFileIsReplaced) {
    FillHolder(x);
    const std::string path = folder + "/state.json";
    WriteFile(path, std::string(4000, 'x'));
    ExportDict({symAtom(path.c_str())});
    EXPECT_EQ(ReadFile(path), ReadFile(VMSTATE_EXPECTED_DIR "/holder_state.json"));
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"state.json"});
}

TEST_F(JsonExport, DialogChoosesTheFile) {
    FillHolder(x);
    // Each dialog takes one answer from the queue, so the answer has to be queued before the
    // export that uses it. The second answer ends in a slash, and file.json is added to it.
    maxhost_queue_dialog_answer((folder + "/chosen.json").c_str());
    ExportDict({longAtom(3)}); // a number is no file name: the dialog asks
    maxhost_queue_dialog_answer((folder + "/").c_str()); // a folder keeps the default name
    ExportDict({});
    EXPECT_EQ(dialogs, (std::vector<std::string>{"file.json", "file.json"}));
    EXPECT_EQ(ReadFile(folder + "/chosen.json"),
              ReadFile(VMSTATE_EXPECTED_DIR "/holder_state.json"));
    EXPECT_EQ(ReadFile(folder + "/file.json"), ReadFile(VMSTATE_EXPECTED_DIR "/holder_state.json"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(JsonExport, CancelledDialogWritesNothing) {
    FillHolder(x);
    // A null answer stands for a cancelled dialog.
    maxhost_queue_dialog_answer(nullptr);
    ExportDict({});
    // An empty symbol neither opens a dialog nor writes a file, so the dialog count stays at one
    // after both exports.
    ExportDict({symAtom("")});
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(FolderEntries(folder).empty());
}

// What the dialog returns is a host path with a volume prefix, so it goes through the same kind of
// conversion as in TranslateAbsolutePath below.
TEST_F(JsonExport, DialogHostPathBecomesAVolumePath) {
    maxhost_queue_dialog_answer("Disk:/Users/me/state.json");
    EXPECT_EQ(vortamax::OpenSaveAsDialogForJSONFile(), "/Volumes/Disk/Users/me/state.json");
    EXPECT_EQ(vortamax::OpenSaveAsDialogForJSONFile(), ""); // nothing queued: cancelled
}

// The volume name ends at the first colon, so in "Mac HD:/a:b" the second colon stays part of the
// file name. A text with neither a leading slash nor a colon gives the empty path.
TEST_F(JsonExport, TranslateAbsolutePath) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/Users/me/file.json", "/Users/me/file.json"},
        {"/caf\xc3\xa9.json", "/caf\xc3\xa9.json"}, // a file-system path is not re-encoded
        {"Disk:/Users/me/file.json", "/Volumes/Disk/Users/me/file.json"},
        {"Mac HD:/a:b", "/Volumes/Mac HD/a:b"},
        {"Disk:/caf\x8e.json", "/Volumes/Disk/caf\xc3\xa9.json"}, // Mac OS Roman e acute
        {"no colon at all", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vortamax::TranslateAbsolutePath(c.first.c_str()), c.second) << c.first;
    // A path too long to convert gives the empty text instead of a shortened path, which would
    // name a different file.
    EXPECT_EQ(vortamax::TranslateAbsolutePath(("D:/" + std::string(5000, 'a')).c_str()), "");
}

// A file that cannot be written is no success, and no partial or stray file is left.
TEST_F(JsonExport, UnwritableTargets) {
    FillHolder(x);
    t_dictionary *d = vortamax::AddAttributesToDictionary(&x->ob);
    EXPECT_FALSE(
        vortamax::export_dictionary_json(&x->ob, d, (folder + "/missing/state.json").c_str()));
    // A folder already stands under the target name, so no file can take its place.
    ASSERT_EQ(mkdir((folder + "/taken").c_str(), 0700), 0);
    EXPECT_FALSE(vortamax::export_dictionary_json(&x->ob, d, (folder + "/taken").c_str()));
    // A null dictionary is refused without creating the file, as the listing below confirms.
    EXPECT_FALSE(
        vortamax::export_dictionary_json(&x->ob, nullptr, (folder + "/null.json").c_str()));
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"taken"});
    EXPECT_TRUE(lines.empty());
    object_free(d);
}

// The existing file keeps its content rather than being emptied.
TEST_F(JsonExport, KeysThatCannotBeListedLeaveTheFileAlone) {
    FillHolder(x);
    t_dictionary *d = vortamax::AddAttributesToDictionary(&x->ob);
    const std::string path = folder + "/state.json";
    WriteFile(path, "previous");
    // Armed only after the dictionary and the old file are in place, so that the failure hits the
    // export and not the preparation.
    maxhost_fail_allocation_after(1); // the key list is the next host allocation
    EXPECT_FALSE(vortamax::export_dictionary_json(&x->ob, d, path.c_str()));
    // Disarmed at once, so that the checks and the clean-up below can allocate again.
    maxhost_fail_allocation_after(0);
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              std::vector<std::string>{"couldnt get dict key : MAX_ERR_OUT_OF_MEM"});
    EXPECT_EQ(ReadFile(path), "previous");
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"state.json"});
    object_free(d);
}

TEST_F(JsonExport, RepeatedExportsDoNotGrowTheHost) {
    FillHolder(x);
    const std::string path = folder + "/state.json";
    ExportDict({symAtom(path.c_str())});
    // Counted after a first export, so that objects the host creates once and keeps are not taken
    // for growth.
    const long before = maxhost_live_object_count();
    for (int i = 0; i < 5; ++i)
        ExportDict({symAtom(path.c_str())});
    EXPECT_EQ(maxhost_live_object_count(), before);
}

} // namespace
