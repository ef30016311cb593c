// The commands against a probe class that records what the host hands it: selectors of
// sent messages, the box dictionary, the pattr, assist, preset and save-dialog calls.
#include "script/script_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "builtins/builtin_classes.h"
#include "ext_dictobj.h"
#include "ext_path.h"
#include "maxhost/host.h"
#include "session/host_output.h"
#include "text/atom_text.h"
#include "text/json_dictionary.h"
#include "vortamax/HostMethod.h"

using namespace maxhost_tool;

namespace {

// The t_object must stay the first member: the host and the methods pass the same pointer as
// either type.
struct t_probe {
    t_object ob;
    void *outlet;
};

// Null until register_probe has run, then kept for the whole process, across sessions and tests.
t_class *probe_class = nullptr;
// What the probes were handed, in order of arrival. Shared by the probes of a test and cleared in
// SetUp.
std::vector<std::string> events;

void note(const std::string &what) {
    events.push_back(what);
}

// Objects are written by label, as in <object dictionary>, and not by address, so the expected
// texts stay the same from run to run.
std::string atoms_text(long ac, const t_atom *av) {
    return formatAtoms(ac, av, objectLabel);
}

// Records its arguments, then the box dictionary if they carry one. A first argument of fail makes
// it answer null before anything is allocated, so there is nothing to undo.
void *probe_new(t_symbol *, long ac, t_atom *av) {
    if (ac > 0 && av[0].a_type == A_SYM && av[0].a_w.w_sym == gensym("fail"))
        return nullptr;
    auto *x = static_cast<t_probe *>(object_alloc(probe_class));
    // Posted while the creation function is still running, which is how a test sees whether the
    // box has its name by then.
    object_post(&x->ob, "made");
    note("new " + atoms_text(ac, av));
    if (t_dictionary *d = object_dictionaryarg(ac, av))
        note("box " + compactJson(dictionaryToJson(d, objectLabel)));
    x->outlet = outlet_new(x, nullptr);
    return x;
}

// Writes the selector through formatSymbol, so a symbol 3 shows as "3" in quotes and can be told
// from the number. With no atoms no space follows the selector, unlike the "new " event, which
// keeps its space.
void probe_anything(t_probe *, t_symbol *s, long ac, t_atom *av) {
    note("got " + formatSymbol(s->s_name) + (ac ? " " + atoms_text(ac, av) : ""));
}

// Answers two atoms in memory made here, which passes to the caller to free. The symbol holds a
// space, so the printed value must put it in quotes to stay one word.
t_max_err probe_getvalueof(t_probe *, long *ac, t_atom **av) {
    *av = reinterpret_cast<t_atom *>(sysmem_newptr(2 * sizeof(t_atom)));
    atom_setlong(*av, 1);
    atom_setsym(*av + 1, gensym("v w"));
    *ac = 2;
    return MAX_ERR_NONE;
}

t_max_err probe_setvalueof(t_probe *, long ac, t_atom *av) {
    note("setvalueof " + atoms_text(ac, av));
    return MAX_ERR_NONE;
}

// Names the side and number it was asked about, so the printed text proves that both reached the
// object. The 512 limits what is written, the closing null included.
void probe_assist(t_probe *, void *, long m, long a, char *s) {
    std::snprintf(s, 512, "%s %ld", m == ASSIST_INLET ? "in" : "out", a);
}

// The store is found through the _preset symbol, whose s_thing is null when no preset is being
// stored; nothing is added then. The line is object, class name, then the message to send back, so
// a recall arrives as restore 5.
void probe_preset(t_probe *x) {
    void *store = gensym("_preset")->s_thing;
    if (!store)
        return;
    t_atom av[4];
    atom_setobj(av, x);
    atom_setsym(av + 1, object_classname(x));
    atom_setsym(av + 2, gensym("restore"));
    atom_setlong(av + 3, 5);
    binbuf_insert(store, nullptr, 4, av);
}

// The name goes in as the suggestion and comes back as the answer, with its folder beside it.
// Anything but 0 from the dialog means cancelled, and then neither is used.
void probe_save(t_probe *) {
    char name[MAX_FILENAME_CHARS];
    std::strcpy(name, "probe.json");
    short folder = 0;
    t_fourcc type = 0;
    if (saveasdialog_extended(name, &folder, &type, nullptr, 0) != 0) {
        note("cancelled");
        return;
    }
    char full[MAX_PATH_CHARS];
    // The last 0 asks for no check that the file exists, so an answer in a folder such as
    // /nowhere/dir still gives a full path.
    path_topotentialname(folder, name, full, 0);
    note(std::string("saved ") + full);
}

// One line without an object and one that ends in two spaces, to show that no box name is made up
// and no text is trimmed.
void probe_posts(t_probe *x) {
    object_post(nullptr, "no object");
    object_warn(&x->ob, "trailing  ");
}

// SetUp calls this before every test, but the class may be registered only once in a process. The
// pointer is set last and is the guard.
void register_probe() {
    if (probe_class)
        return;
    t_class *c = class_new("tool.probe", vortamax::HostMethod(probe_new), nullptr, sizeof(t_probe),
                           nullptr, A_GIMME, 0);
    // Catches the selectors without a method of their own. save and posts are registered below, so
    // sending them runs their functions and leaves no "got" event.
    class_addmethod(c, vortamax::HostMethod(probe_anything), "anything", A_GIMME, 0);
    class_addmethod(c, vortamax::HostMethod(probe_anything), "restore", A_GIMME, 0);
    class_addmethod(c, vortamax::HostMethod(probe_getvalueof), "getvalueof", A_CANT, 0);
    class_addmethod(c, vortamax::HostMethod(probe_setvalueof), "setvalueof", A_CANT, 0);
    class_addmethod(c, vortamax::HostMethod(probe_assist), "assist", A_CANT, 0);
    class_addmethod(c, vortamax::HostMethod(probe_preset), "preset", A_CANT, 0);
    class_addmethod(c, vortamax::HostMethod(probe_save), "save", 0);
    class_addmethod(c, vortamax::HostMethod(probe_posts), "posts", 0);
    // Asks for the box dictionary among the creation arguments. probe_new sees one only for a box
    // made with new, not with newbare.
    c->c_flags |= CLASS_FLAG_NEWDICTIONARY;
    class_register(CLASS_BOX, c);
    probe_class = c;
}

class ScriptSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_probe();
        registerBuiltinClasses(); // their attributes live with the classes, not the session
        events.clear();
        // Counted after the classes are registered and before the session is made, so that
        // TearDown holds only the session and the test to account for what is left.
        live_ = maxhost_live_object_count();
        session_ = std::make_unique<ScriptSession>();
    }
    void TearDown() override {
        // The session must go first, since it still holds the boxes of the script; only then can
        // the count return to live_.
        session_.reset();
        EXPECT_EQ(maxhost_live_object_count(), live_) << "the session left objects behind";
    }

    // Runs the lines as the script "t"; answers standard output, keeps standard error.
    std::string run(const std::vector<std::string> &lines) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Numbers restart at 1 with each call, so the t:3: of an error means the third line of
        // that list, even on a session that has run others.
        long number = 0;
        for (const std::string &line : lines)
            session_->runLine("t", ++number, line);
        std::fflush(stdout);
        std::string out = ::testing::internal::GetCapturedStdout();
        err_ = ::testing::internal::GetCapturedStderr();
        return out;
    }

    std::unique_ptr<ScriptSession> session_;
    std::string err_;
    long live_ = 0;
};

} // namespace

TEST_F(ScriptSessionTest, SendMakesNumbersIntFloatOrListAsMaxDoes) {
    run({"newbare p tool.probe", "send p 3", "send p 2.5", "send p 1 2", "send p 1 foo",
         "send p foo 1", "send p \"3\" x", "send p list 1", "send p bang"});
    EXPECT_EQ(err_, "");
    // A lone number becomes int or float, and a number followed by anything becomes a list. A
    // quoted "3" is a symbol and so a selector, while an explicit list keeps its name even with
    // one atom.
    const std::vector<std::string> want = {"new ",         "got int 3",      "got float 2.5",
                                           "got list 1 2", "got list 1 foo", "got foo 1",
                                           "got \"3\" x",  "got list 1",     "got bang"};
    EXPECT_EQ(events, want);
}

TEST_F(ScriptSessionTest, ABoxAndACommandAreFoundAgainAfterTheLinesBeforeChangedThem) {
    // The box a line sends to and the command its first word names, after lines that named
    // others, freed that box or made a new one of the same name.
    run({"newbare p tool.probe", "send p one", "sendx p two", "send p three", "free p",
         "send p four", "newbare p tool.probe", "send p five", "newbare q tool.probe", "send q six",
         "send p seven", "\"send\" p eight"});
    const std::vector<std::string> want = {"new ", "got one", "got three", "new ",     "got five",
                                           "new ", "got six", "got seven", "got eight"};
    EXPECT_EQ(events, want);
    EXPECT_EQ(err_, "maxhost: t:3: unknown command sendx\nmaxhost: t:6: no box named p\n");
}

TEST_F(ScriptSessionTest, AWordReadsTheSameWhateverTheLinesBeforeHeldInItsPlace) {
    // Each line's words are read for what they are, not for what stood at their place before:
    // a number after a quoted one, a word changed by a line that read no atoms, a bad number.
    // Also a word that the one before begins or continues.
    run({"newbare p tool.probe", "send p foo 3", "send p foo \"3\"", "send p foo 3", "echo 5 x",
         "send p foo 5", "send p foo 9223372036854775808", "send p foo 3.5",
         "send p foo 9223372036854775808", "send p foo \"x\" 3", "send p foo 35", "send p foo 3",
         "send p foo 3\"\"", "send p foo 3"});
    const std::vector<std::string> want = {
        "new ",        "got foo 3",  "got foo \"3\"", "got foo 3",     "got foo 5", "got foo 3.5",
        "got foo x 3", "got foo 35", "got foo 3",     "got foo \"3\"", "got foo 3"};
    EXPECT_EQ(events, want);
    // One line feed per error: two, for the two numbers that are too large.
    EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 2) << err_;
}

TEST_F(ScriptSessionTest, NewPassesTheBoxDictionaryAndNewbareDoesNot) {
    run({"new p tool.probe 1 @a 5 @b x 2.5 @c", "newbare q tool.probe 1 @a 5"});
    EXPECT_EQ(err_, "");
    const std::vector<std::string> want = {
        "new 1 @a 5 @b x 2.5 @c <object dictionary>",
        "box {\"maxclass\":\"newobj\",\"text\":\"tool.probe 1 @a 5 @b x 2.5 @c\",\"a\":5,"
        "\"b\":[\"x\",2.5],\"c\":[]}",
        "new 1 @a 5"};
    EXPECT_EQ(events, want);
}

TEST_F(ScriptSessionTest, OnlyABoxGivesItsObjectTheBoxAttributes) {
    const std::string out =
        run({"new p tool.probe", "newbare q tool.probe", "attr p hidden", "attr q hidden"});
    EXPECT_NE(out.find("attr p hidden: 0\n"), std::string::npos) << out;
    // hidden comes from the box and not from the class, so the bare object of the same class does
    // not have it.
    EXPECT_EQ(err_, "maxhost: t:4: q has no attribute hidden\n");
}

TEST_F(ScriptSessionTest, AnObjectIsNamedWhileItsCreationFunctionRuns) {
    EXPECT_EQ(run({"new p tool.probe", "newbare q tool.probe"}), "post p: made\npost q: made\n");
}

TEST_F(ScriptSessionTest, ConsoleLinesKeepTheirTextAndNameTheBoxOnlyWhenThereIsOne) {
    EXPECT_EQ(run({"new p tool.probe", "send p posts"}),
              "post p: made\npost: no object\nwarn p: trailing  \n");
}

TEST_F(ScriptSessionTest, ACreationThatAnswersNoObjectIsAnErrorAndMakesNoBox) {
    run({"new p tool.probe fail @a 1", "send p bang"});
    // The probe fails before it posts or records anything, and the name p is not kept, so the next
    // line finds no box.
    EXPECT_EQ(err_, "maxhost: t:1: the creation function of tool.probe answered no object\n"
                    "maxhost: t:2: no box named p\n");
    EXPECT_TRUE(session_->failed());
}

TEST_F(ScriptSessionTest, FreeingABoxReleasesItsObjectAndDictionary) {
    // Measured with the session alive, so the counts can match only if free itself releases what
    // new made, without help from the session's end.
    const long before = maxhost_live_object_count();
    run({"new p tool.probe @a 1 2", "free p", "send p bang"});
    EXPECT_EQ(maxhost_live_object_count(), before);
    EXPECT_EQ(err_, "maxhost: t:3: no box named p\n");
}

TEST_F(ScriptSessionTest, PattrAndAssistCallsReachTheObject) {
    const std::string out =
        run({"newbare p tool.probe", "getvalueof p", "setvalueof p 3 x", "setvalueof p",
             "assist p inlet 0", "assist p outlet 0", "assist p inlet 1"});
    EXPECT_EQ(out, "post p: made\ngetvalueof p: 1 \"v w\"\nassist p inlet 0: in 0\n"
                   "assist p outlet 0: out 0\n");
    EXPECT_EQ(events.at(1), "setvalueof 3 x");
    // A call without atoms still reaches the object, which leaves the space after the name. Event
    // 0 is the creation.
    EXPECT_EQ(events.at(2), "setvalueof ");
    // Inlets count from 0, so 1 is out of range for the probe's single inlet, and the object is
    // not asked.
    EXPECT_EQ(err_, "maxhost: t:7: p has no inlet 1 (it has 1)\n");
}

TEST_F(ScriptSessionTest, PresetStoresInCreationOrderAndRecallsByTheThirdAtom) {
    const std::string out = run({"newbare a tool.probe", "newbare b message x",
                                 "newbare c tool.probe", "preset store 1", "preset recall 1",
                                 "free c", "preset recall 1", "preset store 1", "preset recall 1"});
    // The message box b adds no line. These are the two stores: a and c in the first, and a alone
    // in the second, after c was freed.
    EXPECT_EQ(out, "post a: made\npost c: made\n"
                   "preset 1: <object a> tool.probe restore 5\n"
                   "preset 1: <object c> tool.probe restore 5\n"
                   "preset 1: <object a> tool.probe restore 5\n");
    EXPECT_EQ(err_, "maxhost: t:7: preset slot 1 holds lines of the freed box c\n");
    // Three restores: a and c from the first recall, then a from the last. The recall between them
    // is refused as a whole, so not even a, which still exists, gets its line.
    const std::vector<std::string> want = {"new ", "new ", "got restore 5", "got restore 5",
                                           "got restore 5"};
    EXPECT_EQ(events, want);
}

TEST_F(ScriptSessionTest, DialogAnswersAreUsedInOrderAndRelativePathsFromTheCurrentFolder) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string out =
        run({"newbare p tool.probe", "dialog /nowhere/dir/out.json", "dialog cancel",
             "dialog rel.json", "dialog \"cancel\"", "send p save", "send p save", "send p save",
             "send p save", "send p save"});
    EXPECT_EQ(out, "post p: made\ndialog: probe.json\ndialog: probe.json\n"
                   "dialog: probe.json\ndialog: probe.json\ndialog: probe.json\n");
    // Five saves meet four answers. Unquoted cancel refuses the dialog and quoted "cancel" is a
    // file name; the fifth save finds no answer left and counts as cancelled.
    const std::vector<std::string> want = {"new ",
                                           "saved /nowhere/dir/out.json",
                                           "cancelled",
                                           "saved " + std::string(cwd) + "/rel.json",
                                           "saved " + std::string(cwd) + "/cancel",
                                           "cancelled"};
    EXPECT_EQ(events, want);
}

TEST_F(ScriptSessionTest, DictRegistersTheNameAndRefusesOneItDidNotMake) {
    t_dictionary *other = dictionary_new();
    t_symbol *name = gensym("someone.elses");
    // Registered without the script, before it runs, so that the third dict line meets a name that
    // is already taken.
    ASSERT_NE(dictobj_register(other, &name), nullptr);
    run({"dict mine {\"a\": 1}", "dict mine {\"a\": 2}", "dict someone.elses {\"a\": 1}"});
    EXPECT_EQ(err_, "maxhost: t:3: a dictionary named someone.elses is registered already, "
                    "not by the script\n");
    t_dictionary *mine = dictobj_findregistered_retain(gensym("mine"));
    ASSERT_NE(mine, nullptr);
    t_atom_long a = 0;
    dictionary_getlong(mine, gensym("a"), &a);
    // The second dict line replaced the first, since the script had made that name itself.
    EXPECT_EQ(a, 2);
    dictobj_release(mine);
    // Unregistered before it is freed, so the name never points to a freed dictionary. The test
    // made it, so the test must free it before TearDown counts.
    dictobj_unregister(other);
    object_free(other);
}

namespace {

// Hands out its text, then fails as a read error or a line too long for memory does.
class FailingAfter : public std::streambuf {
public:
    // The stream reads straight out of text_, so the buffer must stay where it was built: a copy
    // or move would leave the pointers on the old string.
    explicit FailingAfter(std::string text) : text_(std::move(text)) {
        setg(&text_[0], &text_[0], &text_[0] + text_.size());
    }

protected:
    // Called once the text is used up. An istream turns the exception into its bad state, so the
    // reader sees a failure here and not a normal end of file.
    int_type underflow() override { throw std::bad_alloc(); }

private:
    std::string text_;
};

} // namespace

TEST_F(ScriptSessionTest, AScriptThatCannotBeReadToItsEndFails) {
    for (const bool whole_file : {false, true}) {
        if (whole_file) { // a fresh session for the second reading
            // Called by hand to end the first session, with its check for leftovers, and to empty
            // events; gtest calls the pair only once per test.
            TearDown();
            SetUp();
        }
        FailingAfter failing("newbare p tool.probe\nsend p bang\nsend p ");
        std::istream in(&failing);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(whole_file ? session_->runFile("t", in) : session_->runStream("t", in));
        err_ = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(session_->failed());
        EXPECT_EQ(err_.rfind("maxhost: t:3: cannot read the script", 0), 0u) << err_;
        // The third line was cut off by the failure, so its beginning, "send p ", must not run as
        // if it were a whole line.
        const std::vector<std::string> want = {"new ", "got bang"};
        EXPECT_EQ(events, want) << "whole file: " << whole_file;
    }
}

// A file is read in blocks: a line across two blocks, one longer than a block, a last line
// with no line feed and the line numbers of errors come out as reading line by line gives them.
TEST_F(ScriptSessionTest, AFileReadInBlocksRunsTheLinesThatReadingLineByLineRuns) {
    const std::string script = "newbare p tool.probe\n" + std::string(65530, ' ') +
                               "send p one\n\nsend p " + std::string(70000, 'x') +
                               "\nbogus\r\n# note\nsend p last";
    std::string outputs[2], errors[2];
    std::vector<std::string> received[2];
    for (const bool whole_file : {false, true}) {
        if (whole_file) {
            TearDown();
            SetUp();
        }
        std::istringstream in(script);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // False in both readings because bogus is an error, though the lines after it still run.
        EXPECT_FALSE(whole_file ? session_->runFile("t", in) : session_->runStream("t", in));
        std::fflush(stdout);
        // The bool is the index: 0 holds the reading line by line, 1 the reading of the whole
        // file.
        outputs[whole_file] = ::testing::internal::GetCapturedStdout();
        errors[whole_file] = ::testing::internal::GetCapturedStderr();
        received[whole_file] = events;
    }
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_EQ(errors[1], errors[0]);
    EXPECT_EQ(errors[1], "maxhost: t:5: unknown command bogus\n");
    EXPECT_EQ(received[1], received[0]);
    const std::vector<std::string> want = {"new ", "got one", "got " + std::string(70000, 'x'),
                                           "got last"};
    EXPECT_EQ(received[1], want);
}
