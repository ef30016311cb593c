// Reading patcher files: what a box and a line become, and each kind of nonsense reported
// with the entry concerned left out and the rest read.
#include "patch/patch_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "scratch_folder.h"

using namespace maxhost_tool;

namespace {

// A patcher document holding these boxes and lines (each a JSON text).
std::string patch(const std::string &boxes, const std::string &lines) {
    // Several entries in one argument must bring their own commas, and an empty argument gives an
    // empty array.
    return R"({"patcher": {"fileversion": 1, "boxes": [)" + boxes + R"(], "lines": [)" + lines +
           "]}}";
}

// Has no brackets around it, so that a test can add more boxes after these two. The second leaves
// out "outlettype" and "patching_rect", which a box may do without. The counts matter as well:
// obj-1 has one outlet and obj-2 one inlet, so a cord to outlet 1 or inlet 1 is out of range.
const char kGoodBoxes[] =
    R"({"box": {"id": "obj-1", "maxclass": "message", "text": "set 1, bang", "numinlets": 2,
                "numoutlets": 1, "outlettype": [""], "patching_rect": [10.0, 20.0, 70.0, 22.0]}},
       {"box": {"id": "obj-2", "maxclass": "newobj", "text": "print out", "numinlets": 1,
                "numoutlets": 0, "varname": "out", "fontsize": 12.0}})";

} // namespace

TEST(PatchFile, ReadsBoxesAndLinesAsSaved) {
    Patcher p;
    PatchProblems problems;
    ASSERT_TRUE(
        parsePatchText(patch(kGoodBoxes,
                             R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0],
                                "midpoints": [15.0, 50.0, 40.0, 50.0]}})"),
                       p, problems));
    // The part after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(p.boxes.size(), 2u);
    const PatchBox &m = p.boxes[0];
    // Counts from 1, as the messages do ("box 3"), while the places in a line below count from 0.
    EXPECT_EQ(m.number, 1u);
    EXPECT_EQ(m.id, "obj-1");
    EXPECT_EQ(m.maxclass, "message");
    EXPECT_EQ(m.text, "set 1, bang");
    EXPECT_EQ(m.numinlets, 2);
    EXPECT_EQ(m.numoutlets, 1);
    EXPECT_EQ(m.outlettype, std::vector<std::string>{""});
    ASSERT_TRUE(m.has_rect);
    EXPECT_DOUBLE_EQ(m.rect.x, 10.0);
    EXPECT_DOUBLE_EQ(m.rect.height, 22.0);
    EXPECT_EQ(p.boxes[1].varname, "out");
    EXPECT_FALSE(p.boxes[1].has_rect);
    EXPECT_EQ((*p.boxes[1].saved)["fontsize"], 12.0); // entries not read into fields stay saved
    ASSERT_EQ(p.lines.size(), 1u);
    const PatchLine &l = p.lines[0];
    EXPECT_EQ(l.source, "obj-1");
    EXPECT_EQ(l.outlet, 0);
    EXPECT_EQ(l.destination, "obj-2");
    EXPECT_EQ(l.inlet, 0);
    EXPECT_EQ(l.midpoints, (std::vector<double>{15.0, 50.0, 40.0, 50.0}));
    // The places are indexes into p.boxes, found from the ids, so a line leads to its boxes
    // without a search.
    EXPECT_EQ(l.source_place, 0u);
    EXPECT_EQ(l.destination_place, 1u);
    // Answers a pointer to the box inside p.boxes, or null for an id that is not there.
    EXPECT_EQ(p.find("obj-2"), &p.boxes[1]);
    EXPECT_EQ(p.find("obj-3"), nullptr);
}

// An id counts only within its own patcher: obj-1 is used at two depths here without a clash. The
// path in a message is made of the ids of the boxes that hold the subpatchers, from the outside
// in.
TEST(PatchFile, ReadsSubpatchersAndNamesTheirProblemsByPath) {
    Patcher p;
    PatchProblems problems;
    const std::string inner =
        R"({"boxes": [{"box": {"id": "obj-1", "maxclass": "inlet", "numoutlets": 1}},
                      {"box": {"id": "obj-2", "maxclass": "newobj", "text": "p deeper",
                               "patcher": {"boxes": [{"box": {"id": "obj-1"}}]}}}],
            "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-9", 0]}}]})";
    ASSERT_TRUE(parsePatchText(
        patch(R"({"box": {"id": "obj-5", "maxclass": "newobj", "text": "p sub", "patcher": )" +
                  inner + "}}",
              ""),
        p, problems));
    ASSERT_EQ(p.boxes.size(), 1u);
    ASSERT_TRUE(p.boxes[0].patcher);
    const Patcher &sub = *p.boxes[0].patcher;
    ASSERT_EQ(sub.boxes.size(), 2u);
    EXPECT_EQ(sub.boxes[0].maxclass, "inlet");
    ASSERT_TRUE(sub.boxes[1].patcher);
    // The one box in here has no "maxclass" and is left out, but the subpatcher itself is kept,
    // with no boxes.
    EXPECT_TRUE(sub.boxes[1].patcher->boxes.empty());
    // The deeper problem comes first, although it is further in, because a patcher's boxes and
    // what they hold are read before its lines.
    EXPECT_EQ(problems, (PatchProblems{"in obj-5/obj-2: box obj-1: no \"maxclass\"",
                                       "in obj-5: line 1: no box obj-9"}));
}

// Each case adds one fault to a good patch and expects exactly one problem, so a fault must not
// set off further messages. An entry without a usable id is named by its place, with 3 as the
// first after the two good boxes, and any other box by its id. Numbers for outlets and inlets must
// be JSON integers from 0 up: 0.0 is refused like -1.
TEST(PatchFile, ReportsWhatMakesNoSenseAndReadsTheRest) {
    const struct {
        const char *boxes; // after the two good boxes
        const char *lines;
        const char *problem;
    } cases[] = {
        {R"("not a box")", "", R"(box 3: not a {"box": {...}} entry)"},
        {R"({"box": {"maxclass": "newobj"}})", "", R"(box 3: no "id")"},
        {R"({"box": {"id": "", "maxclass": "newobj"}})", "", R"(box 3: no "id")"},
        {R"({"box": {"id": "obj-1", "maxclass": "newobj"}})", "",
         "box obj-1: another box has that id"},
        {R"({"box": {"id": "a-longer-id-than-most", "maxclass": "newobj"}},
            {"box": {"id": "a-longer-id-than-most", "maxclass": "newobj"}})",
         "", "box a-longer-id-than-most: another box has that id"},
        {R"({"box": {"id": "obj-3", "text": "print"}})", "", R"(box obj-3: no "maxclass")"},
        // A box left out leaves its id free for a later box, and a cord reaches that one.
        {R"({"box": {"id": "obj-3"}}, {"box": {"id": "obj-3", "maxclass": "newobj",
                                               "numinlets": 1}})",
         R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-3", 0]}})",
         R"(box obj-3: no "maxclass")"},
        {R"({"box": {"id": "obj-3", "maxclass": "newobj", "text": 4}})", "",
         R"(box obj-3: "text" is not a string)"},
        {R"({"box": {"id": "obj-3", "maxclass": "newobj", "patching_rect": [1, 2, 3]}})", "",
         R"(box obj-3: "patching_rect" is not [x, y, width, height])"},
        {R"({"box": {"id": "obj-3", "maxclass": "newobj", "numinlets": 1.5}})", "",
         R"(box obj-3: "numinlets" is not a count)"},
        {R"({"box": {"id": "obj-3", "maxclass": "newobj", "numoutlets": -2}})", "",
         R"(box obj-3: "numoutlets" is not a count)"},
        {R"({"box": {"id": "obj-3", "maxclass": "newobj", "outlettype": [1]}})", "",
         R"(box obj-3: "outlettype" is not an array of strings)"},
        {R"({"box": {"id": "obj-3", "maxclass": "newobj", "varname": ["a"]}})", "",
         R"(box obj-3: "varname" is not a string)"},
        {R"({"box": {"id": "obj-3", "maxclass": "newobj", "patcher": []}})", "",
         R"(box obj-3: "patcher" is not an object)"},
        {"", R"("not a line")", R"(line 1: not a {"patchline": {...}} entry)"},
        {"", R"({"patchline": {"source": ["obj-1", 0]}})", R"(line 1: no "destination")"},
        {"", R"({"patchline": {"destination": ["obj-2", 0]}})", R"(line 1: no "source")"},
        {"", R"({"patchline": {"source": "obj-1", "destination": ["obj-2", 0]}})",
         R"(line 1: "source" is not [id, outlet])"},
        {"", R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", -1]}})",
         R"(line 1: "destination" is not [id, inlet])"},
        {"", R"({"patchline": {"source": ["obj-1", 0.0], "destination": ["obj-2", 0]}})",
         R"(line 1: "source" is not [id, outlet])"},
        {"", R"({"patchline": {"source": ["obj-7", 0], "destination": ["obj-2", 0]}})",
         "line 1: no box obj-7"},
        {"", R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-8", 0]}})",
         "line 1: no box obj-8"},
        {"", R"({"patchline": {"source": ["obj-1", 1], "destination": ["obj-2", 0]}})",
         "line 1: obj-1 has no outlet 1 (it saved 1)"},
        {"", R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 1]}})",
         "line 1: obj-2 has no inlet 1 (it saved 1)"},
        {"", R"({"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0],
                               "midpoints": [1.0, 2.0, 3.0]}})",
         R"(line 1: "midpoints" is not a list of x y pairs)"},
    };
    for (const auto &c : cases) {
        // The comma goes in only when there are more boxes, since one at the end of an array is
        // not JSON.
        const std::string boxes = std::string(kGoodBoxes) + (*c.boxes ? ", " : "") + c.boxes;
        Patcher p;
        PatchProblems problems;
        // Faults in single entries do not make the parse fail; they are told only through
        // problems.
        ASSERT_TRUE(parsePatchText(patch(boxes, c.lines), p, problems)) << c.problem;
        EXPECT_EQ(problems, PatchProblems{c.problem}) << c.boxes << c.lines;
        // The good boxes are read whatever else is wrong.
        ASSERT_GE(p.boxes.size(), 2u) << c.problem;
        EXPECT_EQ(p.boxes[1].id, "obj-2");
        // A box left out takes no place. Where the first obj-3 is dropped and the second kept, the
        // cord's destination_place has to be 2, counted among the boxes that were kept and not
        // among the entries in the file. at() throws if a place is past the end.
        for (const PatchLine &l : p.lines) {
            EXPECT_EQ(p.boxes.at(l.source_place).id, l.source) << c.problem;
            EXPECT_EQ(p.boxes.at(l.destination_place).id, l.destination) << c.problem;
        }
    }
}

// Here nothing can be read, so the parse answers false with a single problem: either the text is
// not JSON, or it is JSON without a "patcher" object at the top.
TEST(PatchFile, RefusesWhatIsNoPatcherAtAll) {
    const struct {
        // A std::string and not a const char *, because the last text is put together at run time.
        std::string text;
        const char *problem;
    } cases[] = {
        {"", "not JSON: "},
        {R"({"patcher": {"boxes": [)", "not JSON: "},
        {"[1, 2]", R"(not a patcher: no "patcher" object at the top)"},
        {R"({"mode": "speaker"})", R"(not a patcher: no "patcher" object at the top)"},
        {R"({"patcher": 3})", R"(not a patcher: no "patcher" object at the top)"},
        // Deeper than any real file: refused while parsing, before anything recurses over it.
        {std::string(1000, '[') + std::string(1000, ']'),
         "not JSON: JSON nested deeper than 512 levels"},
    };
    for (const auto &c : cases) {
        Patcher p;
        PatchProblems problems;
        EXPECT_FALSE(parsePatchText(c.text, p, problems)) << c.text;
        ASSERT_EQ(problems.size(), 1u) << c.text;
        // Only the start is compared, since after "not JSON: " a message may go on with details of
        // the parse error.
        EXPECT_EQ(problems[0].compare(0, std::string(c.problem).size(), c.problem), 0)
            << problems[0];
    }
}

TEST(PatchFile, ReportsAPatcherWithoutBoxesAndDeepNesting) {
    Patcher p;
    PatchProblems problems;
    EXPECT_TRUE(parsePatchText(R"({"patcher": {"lines": []}})", p, problems));
    EXPECT_EQ(problems, PatchProblems{R"(the patcher has no "boxes")"});

    // Subpatchers nested far deeper than any real patch are cut off, not followed.
    std::string text = R"({"boxes": []})";
    // Each round wraps the text in one more subpatcher, which adds four levels of JSON: the
    // patcher, its "boxes", the entry and the box. A hundred rounds make about 403 levels, under
    // the 512 the JSON parser allows, so the limit met here is the one of 64 subpatchers.
    for (int i = 0; i < 100; ++i)
        text = R"({"boxes": [{"box": {"id": "obj-1", "maxclass": "newobj", "text": "p",
                                      "patcher": )" +
               text + "}}]}";
    // Still holds the message about the missing "boxes", which would upset the count below.
    problems.clear();
    EXPECT_TRUE(parsePatchText(R"({"patcher": )" + text + "}", p, problems));
    // The cut is reported once, not for each level beyond it, and the parse still succeeds.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("subpatchers nested more than 64 deep"), std::string::npos)
        << problems[0];
}

TEST(PatchFile, ReadsFilesAndSaysWhyOneCannotBeRead) {
    const ScratchFolder dir("patch-file");
    ASSERT_TRUE(dir.made());
    const std::string path = dir / "patch.maxpat";
    {
        // The braces end the stream's life before the file is read, so all of the text has been
        // written out by then.
        std::ofstream out(path);
        out << patch(kGoodBoxes, "");
    }
    Patcher p;
    PatchProblems problems;
    EXPECT_TRUE(readPatchFile(path, p, problems));
    EXPECT_EQ(p.boxes.size(), 2u);
    // Takes the file away, so the next read of the same path meets one that does not exist.
    std::remove(path.c_str());

    EXPECT_FALSE(readPatchFile(path, p, problems));
    EXPECT_EQ(problems, PatchProblems{"cannot read: No such file or directory"});
    problems.clear();
    // A directory gets a message of its own and is not taken for an empty file or for bad JSON.
    EXPECT_FALSE(readPatchFile(dir.path(), p, problems));
    EXPECT_EQ(problems, PatchProblems{"cannot read: Is a directory"});
}

// Only the last extension counts: dots earlier in the name do no harm, and a.maxpat.txt is not a
// patch. There must be a name before the extension, so .maxpat alone is refused, as is maxpat
// without a dot.
TEST(PatchFile, TellsPatchPathsFromScripts) {
    for (const char *yes : {"a.maxpat", "dir/lumo.rename.maxhelp", "x.json"})
        EXPECT_TRUE(isPatchPath(yes)) << yes;
    for (const char *no : {"a.maxhost", ".maxpat", "maxpat", "a.maxpat.txt", "-"})
        EXPECT_FALSE(isPatchPath(no)) << no;
}
