// The path calls around files in known folders: finding files (the default folder first, kinds,
// a caller's list), names and parents of folders, kinds and dates, paths in other styles,
// UTF-16 names, and copies that never replace a file.
#include "host_data_support.h"
#include "scratch_folder.h"

#include "ext_path.h"
#include "ext_typelist.h"

#include <fstream>
#include <string>

namespace {

// Builds a small folder tree on disk and runs the path calls against it. The fixture turns folder
// paths into the short ids that these calls work with, and keeps one for the top folder and one
// for sub. Searches by bare name depend on the host's default folder, a setting that outlives a
// test, so TearDown puts it back. Results are checked both through the ids and codes the calls
// answer and by reading the files back from disk. The type list test at the end needs no folder
// and uses no fixture.
const t_fourcc kText = 0x54455854; // TEXT
const t_fourcc kJson = 0x4A534F4E; // JSON
const t_fourcc kWave = 0x57415645; // WAVE

class PathCalls : public HostDataTest {
protected:
    void SetUp() override {
        HostDataTest::SetUp();
        // A failed assertion leaves SetUp here, before files are written to a folder that does not
        // exist.
        ASSERT_TRUE(scratch.made());
        folder = idOf(scratch.path() + "/");
        write("notes.txt", "one two");
        write("patch.maxpat", "{}");
        // The folder has to exist before deep.wav is written into it, since opening a stream
        // creates no folders.
        std::filesystem::create_directory(scratch / "sub");
        sub = idOf(scratch / "sub/");
        write("sub/deep.wav", "RIFF");
    }
    void TearDown() override {
        // Without this, the next test's search could succeed in a folder left over from this one,
        // and the check for no default folder would fail.
        path_setdefault(0, 0);
        HostDataTest::TearDown();
    }
    // The path must end in a slash to be taken as a folder; file is required by the call and
    // ignored here. The folder need not exist: one test asks for an id of a path that was never
    // created.
    short idOf(const std::string &path) {
        short id = 0;
        char file[MAX_FILENAME_CHARS];
        EXPECT_EQ(path_frompathname(path.c_str(), &id, file), 0) << path;
        return id;
    }
    void write(const std::string &name, const std::string &text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next call looks at it.
        std::ofstream(scratch / name) << text;
    }
    // A file that is not there reads as an empty string, so a missing copy fails the comparison
    // with its expected text.
    std::string read(const std::string &name) {
        std::ifstream in(scratch / name);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    ScratchFolder scratch{"lumo-path-calls"};
    short folder = 0;
    short sub = 0;
};

TEST_F(PathCalls, FilesAreFoundInTheDefaultFolderByKind) {
    struct Case {
        const char *name;
        t_fourcc only; // 0: any kind
        short found;   // 0 when found
        t_fourcc type;
    };
    // A kind that does not fit counts as not found: notes.txt is there, but asked for as JSON it
    // answers 1. The empty name is not found either, although it could be read as the folder
    // itself.
    const Case cases[] = {
        {"notes.txt", 0, 0, kText}, {"patch.maxpat", kJson, 0, kJson}, {"notes.txt", kJson, 1, 0},
        {"absent.txt", 0, 1, 0},    {"sub/deep.wav", kWave, 0, kWave}, {"", 0, 1, 0},
    };
    EXPECT_NE(locatefilelist(const_cast<char *>("notes.txt"), nullptr, nullptr, nullptr, 0), 0)
        << "found before a default folder is set";
    path_setdefault(folder, 0);
    EXPECT_EQ(path_getdefault(), folder);
    EXPECT_EQ(defvolume(), folder);
    for (const Case &c : cases) {
        char name[MAX_PATH_CHARS];
        // The call takes a non-const name, so it gets a writable copy and not the literal.
        std::snprintf(name, sizeof name, "%s", c.name);
        short vol = 0;
        // No expected code has this value, so a type left unwritten would show.
        t_fourcc type = 0xFFFF;
        t_fourcc only[] = {c.only};
        // Any kind is asked for with a null list and a count of 0, not with a list holding 0.
        EXPECT_EQ(locatefilelist(name, &vol, &type, c.only ? only : nullptr, c.only ? 1 : 0),
                  c.found)
            << c.name;
        if (c.found == 0) {
            EXPECT_EQ(type, c.type) << c.name;
            // A name with a folder in it answers the id of that inner folder: sub/deep.wav gives
            // sub, while notes.txt gives the default folder.
            EXPECT_EQ(vol, std::string(c.name).find('/') == std::string::npos ? folder : sub);
        }
        short vol2 = 0;
        // The same search with a single code as the filter, where 0 itself means any kind.
        EXPECT_EQ(locatefiletype(c.name, &vol2, c.only, 0), c.found) << c.name;
    }
    // bin starts at 7, so the 0 below must have been written.
    short vol = 0, bin = 7;
    EXPECT_EQ(locatefile("patch.maxpat", &vol, &bin), 0);
    EXPECT_EQ(bin, 0) << "a JSON patcher is no binary one";
    short ref = 0;
    EXPECT_EQ(nameinpath("sub", &ref), 0) << "a folder is a name in its folder too";
    // The search stays in the folder given and does not go down: deep.wav is missed from folder
    // and found from sub.
    EXPECT_EQ(path_nameinpath("deep.wav", folder, &ref), 1);
    EXPECT_EQ(path_nameinpath("deep.wav", sub, &ref), 0);
    EXPECT_EQ(ref, sub);

    t_symbol *full = nullptr;
    EXPECT_EQ(path_absolutepath(&full, gensym("notes.txt"), nullptr, 0), MAX_ERR_NONE);
    EXPECT_EQ(std::string(full->s_name), scratch / "notes.txt");
    // full still holds the path of notes.txt; a failure replaces it with the empty symbol, so no
    // stale path remains.
    EXPECT_EQ(path_absolutepath(&full, gensym("absent.txt"), nullptr, 0), MAX_ERR_GENERIC);
    EXPECT_STREQ(full->s_name, "");
}

TEST_F(PathCalls, AListOfFoldersIsSearchedInItsOrder) {
    // Built from the back, because first needs the address of second.
    t_pathlink second{sub, 0, 0, nullptr, 0, 0};
    t_pathlink first{folder, 0, 0, &second, 0, 0};
    EXPECT_EQ(path_listcount(&first), 2);
    EXPECT_EQ(path_listcount(nullptr), 0);
    char name[MAX_PATH_CHARS] = "deep.wav";
    short vol = 0;
    t_fourcc type = 0;
    EXPECT_EQ(locatefile_pathlist(&first, name, &vol, &type, nullptr, 0), 0);
    // folder comes first but holds deep.wav only inside sub, so the search moves on to the second
    // link.
    EXPECT_EQ(vol, sub);
    EXPECT_EQ(type, kWave);
    std::snprintf(name, sizeof name, "notes.txt");
    // Starting at the second link leaves folder out, and notes.txt is only there.
    EXPECT_NE(locatefile_pathlist(&second, name, &vol, &type, nullptr, 0), 0);
}

TEST_F(PathCalls, FoldersKnowTheirNamesParentsAndWhatIsInside) {
    char name[MAX_FILENAME_CHARS] = {};
    short parent = 0, inside = 0;
    ASSERT_EQ(path_getname(sub, name, &parent), 0);
    EXPECT_STREQ(name, "sub");
    EXPECT_EQ(parent, folder);
    EXPECT_EQ(path_getpath(folder, "sub", &inside), 0);
    EXPECT_EQ(inside, sub);
    EXPECT_NE(path_getpath(folder, "notes.txt", &inside), 0) << "a file is no folder";
    EXPECT_EQ(path_getname(idOf("/"), name, &parent), 1) << "a root has no parent";
    EXPECT_EQ(path_inpath(sub, folder), 1);
    // A folder counts as being inside itself.
    EXPECT_EQ(path_inpath(folder, folder), 1);
    EXPECT_EQ(path_inpath(folder, sub), 0);
    // The path only adds an x to the folder's own, so comparing prefixes is not enough: the match
    // has to end at a slash.
    EXPECT_EQ(path_inpath(idOf(scratch.path() + "x/"), folder), 0) << "a name that starts alike";

    t_fileinfo info;
    ASSERT_EQ(path_fileinfo("sub", folder, &info), 0);
    EXPECT_EQ(info.flags, PATH_FILEINFO_FOLDER);
    ASSERT_EQ(path_fileinfo("patch.maxpat", folder, &info), 0);
    EXPECT_EQ(info.type, kJson);
    EXPECT_EQ(info.flags, 0);
    EXPECT_NE(path_fileinfo("absent", folder, &info), 0);

    t_ptr_uint made = 0, changed = 0;
    t_uint64 create = 0, mod = 0, access = 0, size = 0;
    EXPECT_EQ(path_getfilecreationdate("notes.txt", folder, &made), 0);
    EXPECT_EQ(path_getmoddate(folder, &changed), 0);
    ASSERT_EQ(path_getfiledatesandsize("notes.txt", folder, &create, &mod, &access, &size), 0);
    // The seven characters of "one two" written in SetUp.
    EXPECT_EQ(size, 7u);
    EXPECT_GT(mod, 0u);
    EXPECT_NE(path_getfiledatesandsize("absent", folder, &create, &mod, &access, &size), 0);
}

TEST_F(PathCalls, PathsAreWrittenInTheStyleAndTypeAsked) {
    struct Case {
        const char *src;
        long style;
        long type;
        const char *out;
    };
    // The boot type drops the volume name. In colon style the slash after Disk: adds no second
    // colon, so Disk:/a/b.txt becomes Disk:a:b.txt.
    const Case cases[] = {
        {"Disk:/a/b.txt", PATH_STYLE_SLASH, PATH_TYPE_BOOT, "/a/b.txt"},
        {"Disk:/a/b.txt", PATH_STYLE_NATIVE, PATH_TYPE_ABSOLUTE, "Disk:/a/b.txt"},
        {"Disk:/a/b.txt", PATH_STYLE_COLON, PATH_TYPE_ABSOLUTE, "Disk:a:b.txt"},
        {"/a/b.txt", PATH_STYLE_NATIVE_WIN, PATH_TYPE_ABSOLUTE, "\\a\\b.txt"},
        {"/a/b.txt", PATH_STYLE_MAX, PATH_TYPE_PATH, "/a/b.txt"},
    };
    for (const Case &c : cases) {
        char out[MAX_PATH_CHARS];
        EXPECT_EQ(path_nameconform(c.src, out, c.style, c.type), 0) << c.src;
        EXPECT_STREQ(out, c.out) << c.src << " style " << c.style;
    }
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/nohome";
    char out[MAX_PATH_CHARS];
    // With HOME at /home/me, /home/me/x becomes ~/x.
    EXPECT_EQ(path_nameconform((home + "/x").c_str(), out, PATH_STYLE_SLASH, PATH_TYPE_TILDE), 0);
    EXPECT_STREQ(out, "~/x");
    char name[MAX_FILENAME_CHARS];
    path_namefrompathname(const_cast<char *>("Disk:/a/b.txt"), name);
    EXPECT_STREQ(name, "b.txt");
    // Nothing follows the volume, so the name is written as empty over the b.txt from before.
    path_namefrompathname(const_cast<char *>("Disk:"), name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(path_getseparator(nullptr), '/');
    EXPECT_EQ(path_getstyle(nullptr), PATH_STYLE_SLASH);
}

TEST_F(PathCalls, Utf16NamesRoundTrip) {
    write("caf\xc3\xa9 \xf0\x9f\x8e\xb5.txt", "x");
    unsigned short *wide = nullptr;
    long length = 0;
    char file[] = "caf\xc3\xa9 \xf0\x9f\x8e\xb5.txt";
    ASSERT_EQ(path_topotentialunicodename(folder, file, &wide, &length, 1), 0);
    const std::string full = scratch / file;
    // The sum holds while the scratch path itself is ASCII, with one unit for each byte. The name
    // has 14 bytes and 11 units.
    EXPECT_EQ(length, static_cast<long>(full.size()) - 3)
        << "é is two bytes and one unit, the note four bytes and two units";
    short back = 0;
    char name[MAX_FILENAME_CHARS];
    EXPECT_EQ(path_fromunicodepathname(wide, &back, name, 1), 0);
    EXPECT_EQ(back, folder);
    EXPECT_STREQ(name, file);
    // The call allocated this block and the caller frees it.
    sysmem_freeptr(wide);
    char absent[] = "absent.txt";
    EXPECT_NE(path_topotentialunicodename(folder, absent, &wide, &length, 1), 0);
    // The failed call clears the pointer, which otherwise would still hold the block just freed.
    EXPECT_EQ(wide, nullptr);
    // 0xD800 opens a surrogate pair, but an ordinary letter follows where the second half must be.
    unsigned short lone[] = {'/', 0xD800, 'a', 0};
    EXPECT_NE(path_fromunicodepathname(lone, &back, name, 0), 0) << "a lone surrogate";
}

TEST_F(PathCalls, CopiesNeverReplaceAFile) {
    char src[] = "notes.txt";
    char copy[] = "copy.txt";
    EXPECT_EQ(path_copyfile(folder, src, sub, copy), 0);
    EXPECT_EQ(path_copyfile(folder, src, sub, nullptr), 0) << "the source's name kept";
    EXPECT_NE(path_copyfile(folder, src, sub, copy), 0) << "copy.txt is there already";
    EXPECT_EQ(read("sub/copy.txt"), "one two");
    char sneaky[] = "../x.txt";
    // The target name may not lead out of the target folder; this one would land in folder.
    EXPECT_NE(path_copyfile(folder, src, sub, sneaky), 0);

    short made = 0, again = 0;
    // Made only now, so that the folder copies have a second level to include or leave out.
    std::filesystem::create_directories(scratch / "sub/inner");
    write("sub/inner/x.txt", "x");
    EXPECT_EQ(path_copyfolder(sub, folder, "whole", 1, &made), 0);
    EXPECT_EQ(read("whole/deep.wav"), "RIFF");
    EXPECT_EQ(read("whole/inner/x.txt"), "x");
    EXPECT_NE(path_copyfolder(sub, folder, "whole", 1, &again), 0) << "whole is there";
    EXPECT_EQ(path_copyfolder(sub, folder, "flat", 0, &again), 0);
    EXPECT_EQ(read("flat/deep.wav"), "RIFF");
    EXPECT_FALSE(std::filesystem::exists(scratch / "flat/inner")) << "not recursive";
    EXPECT_NE(path_copyfolder(folder, sub, "loop", 1, &again), 0)
        << "a folder copied into itself would copy its own copy";
    // The refusal has to come before the target folder is made.
    EXPECT_FALSE(std::filesystem::exists(scratch / "sub/loop"));

    // Unlike path_createfolder, which accepts a folder already there, this call fails on the
    // second try. The folder made here also serves as the temporary folder below.
    EXPECT_EQ(path_createnewfolder(folder, "fresh", &made), 0);
    EXPECT_NE(path_createnewfolder(folder, "fresh", &made), 0) << "not new any more";

    const std::string oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    // The environment belongs to the whole process, so the old value is put back right after the
    // two copies.
    setenv("TMPDIR", (scratch / "fresh").c_str(), 1);
    short tempVol = 0;
    char first[MAX_FILENAME_CHARS], second[MAX_FILENAME_CHARS];
    EXPECT_EQ(path_copytotempfile(folder, src, &tempVol, first), 0);
    EXPECT_EQ(path_copytotempfile(folder, src, &tempVol, second), 0);
    if (oldTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", oldTmp.c_str(), 1);
    EXPECT_STREQ(first, "notes.txt");
    // The first copy holds the plain name, so the second gets a number before the extension.
    EXPECT_STREQ(second, "notes-2.txt");
    EXPECT_EQ(read("fresh/notes-2.txt"), "one two");
}

TEST(TypeLists, EachCategoryGivesItsKindsOnce) {
    struct Case {
        long include;
        std::vector<t_fourcc> kinds;
    };
    const t_fourcc binary = 0x6d617862, collective = 0x6d617863, device = 0x616d7864;
    // The order counts, as whole vectors are compared. Snapshots and gen patchers add nothing to
    // the Max files here, because a kind already listed is not repeated.
    const Case cases[] = {
        {0, {}},
        {TYPELIST_MAXFILES, {kJson, kText, binary}},
        {TYPELIST_MAXFILES | TYPELIST_SNAPSHOTS | TYPELIST_GENPATCHERS, {kJson, kText, binary}},
        {TYPELIST_COLLECTIVES | TYPELIST_MAXFORLIVE, {collective, device}},
        {TYPELIST_SNIPPETS, {kJson}},
    };
    for (const Case &c : cases) {
        t_fourcc types[TYPELIST_SIZE];
        short n = -1;
        typelist_make(types, c.include, &n);
        // Only the first n entries are compared; an include of 0 must set n to 0 and gives an
        // empty vector.
        EXPECT_EQ(std::vector<t_fourcc>(types, types + n), c.kinds) << c.include;
    }
}

} // namespace
