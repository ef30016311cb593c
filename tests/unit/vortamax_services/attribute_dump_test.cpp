// "dump" and "postattributes" on the probe class, through the messages a patch sends.
#include "ServicesTestSupport.h"
#include "vortamax/HostMethod.h"

using namespace probe;

namespace {

using Dump = ProbeTest;
using PostAttributes = ProbeTest;

// Sends "dump" and "postattributes" to probe objects and compares the captured outlet messages and
// console lines with exact texts. Tests typically create a probe, hand it to an Owned guard that
// frees it at the end of the scope, send messages and read what the fixture recorded; some call
// the library functions directly. The helpers supply unusual attributes: a getter that fails, and
// a list long enough to reach the size limit of a message. Expected counts rest on the state
// newProbe sets, 11 storable attributes holding 13 values.
t_max_err failingGetter(t_object *, t_object *, long *ac, t_atom **av) {
    *ac = 0;
    *av = nullptr;
    return MAX_ERR_OUT_OF_MEM;
}

// An instance attribute of `count` longs.
void addLongList(t_object *x, const char *name, long count) {
    object_addattr_format(x, name, gensym("long"), 0, "");
    std::vector<t_atom> atoms(static_cast<size_t>(count), longAtom(1));
    object_attr_setvalueof(x, gensym(name), count, atoms.data());
}

} // namespace

TEST_F(Dump, AllStorableAttributesAsOneListOnTheDumpOutlet) {
    t_probe *x = newProbe();
    Owned owned(x);
    // Gives the object box attributes as well, to show that they stay out of the dump: the
    // expected text holds only the probe's own.
    maxhost_add_box_attributes(&x->ob);
    sendMessage(x, "dump");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].owner, &x->ob);
    EXPECT_EQ(messages[0].outlet, 0);
    EXPECT_EQ(messages[0].selector, "list");
    EXPECT_EQ(render(messages[0]), kProbeDump);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Dump, OneAttributeByNameAsAMessageNamedAfterIt) {
    t_probe *x = newProbe();
    Owned owned(x);
    // Extra atoms after the name are ignored; invisible and opaque attributes can be dumped.
    sendMessage(x, "dump", {symAtom("levels"), symAtom("extra"), longAtom(3)});
    sendMessage(x, "dump", {symAtom("secret")});
    sendMessage(x, "dump", {symAtom("sealed")});
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].selector + " " + render(messages[0]), "levels 1 2");
    EXPECT_EQ(messages[1].selector + " " + render(messages[1]), "secret 6");
    EXPECT_EQ(messages[2].selector + " " + render(messages[2]), "sealed 9");
    EXPECT_TRUE(lines.empty());
}

TEST_F(Dump, FloatsAreRoundedOnlyInTheDumpOfAllAttributes) {
    t_probe *x = newProbe();
    Owned owned(x);
    sendMessage(x, "dump", {symAtom("ratio")});
    sendMessage(x, "dump");
    ASSERT_EQ(messages.size(), 2u);
    ASSERT_EQ(messages[0].atoms.size(), 1u);
    // The value is a double, and a dump by name passes it on unchanged. The full dump narrows it
    // to single precision, and 0.1f widened back to double is not equal to 0.1.
    EXPECT_EQ(messages[0].atoms[0].a_w.w_float, 0.1);
    const std::vector<t_atom> &all = messages[1].atoms;
    size_t ratio = 0;
    // Stops one short of the end so that the value after the name can be read. If the name is
    // absent, ratio ends on the last atom and the assertion below fails before anything is read
    // past the list.
    while (ratio + 1 < all.size() && render(1, &all[ratio]) != "ratio")
        ++ratio;
    ASSERT_LT(ratio + 1, all.size());
    EXPECT_EQ(all[ratio + 1].a_w.w_float, static_cast<double>(0.1f));
}

TEST_F(Dump, RefusedRequests) {
    t_probe *x = newProbe();
    Owned owned(x);
    Owned noOutlet(newProbe(false));
    sendMessage(x, "dump", {longAtom(3)});
    sendMessage(x, "dump", {symAtom("nosuch")});
    // This probe was made without a dump outlet, so both forms of the request are refused with the
    // same text, even though "mode" exists.
    sendMessage(noOutlet.x, "dump");
    sendMessage(noOutlet.x, "dump", {symAtom("mode")});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              (std::vector<std::string>{"invalid message : dump 3 ", "no attribute nosuch",
                                        "no dump outlet", "no dump outlet"}));
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(Dump, ObjectWithoutStorableAttributesSendsAnEmptyList) {
    Owned bare(object_alloc(bareClass()));
    vortamax::AddDumpOutlet(static_cast<t_object *>(bare.x));
    sendMessage(bare.x, "dump");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].selector, "list");
    EXPECT_TRUE(messages[0].atoms.empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(Dump, AtomsOfAnotherTypeAreLeftOutAndTheShortfallReported) {
    t_probe *x = newProbe();
    Owned owned(x);
    // The format "lo" gives the attribute two atoms, the long 1 and an object pointer. Only the
    // long can go into the dump, so the gathered list ends up one atom short of the count, and it
    // is sent all the same.
    object_addattr_format(&x->ob, "thing", gensym("atom"), 0, "lo", static_cast<t_atom_long>(1),
                          &x->ob);
    sendMessage(x, "dump");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(render(messages[0]),
              "count 7 , gain 0.5f , levels 1 2 , limits 3 , mode source , names alpha , "
              "numweights 2 , picky 4 , ratio 0.1f , shy 5 , thing 1 , weights 0.25f 0.75f ,");
    // 15 value atoms + 2 x 12 attributes were counted, 38 gathered.
    EXPECT_EQ(allTexts(), (std::vector<std::string>{"unknown atom type in vortamax_dumpattributes",
                                                    "39 atoms allocated but 38 atoms dumped"}));
    EXPECT_EQ(lines[0].level, MAXHOST_WARN);
    EXPECT_EQ(lines[1].level, MAXHOST_ERROR);
}

TEST_F(Dump, UnreadableAttributesAreReportedAndLeftOut) {
    t_probe *x = newProbe();
    Owned owned(x);
    object_addattr(&x->ob, attr_offset_new("broken", gensym("long"), 0,
                                           vortamax::HostMethod(failingGetter), nullptr, 0));
    void *outlet = vortamax::getdumpoutlet(&x->ob);
    vortamax::DumpAttribute(&x->ob, "broken", outlet);
    // "mode" is counted as one value plus its name and comma, "broken" as no value plus the same
    // two: 3 + 2 = 5. Only the three atoms of "mode" are gathered, hence the shortfall message
    // below.
    vortamax::DumpAListOfAttributes(&x->ob, outlet, {"mode", "broken"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(render(messages[0]), "mode source ,");
    const std::vector<std::string> bugs = textsAt(MAXHOST_BUG);
    // Only the first and last bug lines are compared, one from each direct call, so the number of
    // reports between them is left open.
    EXPECT_EQ(bugs.front(),
              "DumpAttribute : MAX_ERR_OUT_OF_MEM in object_attr_getvalueof (broken)");
    EXPECT_EQ(bugs.back(),
              "DumpAllAttributes : MAX_ERR_OUT_OF_MEM in object_attr_getvalueof (broken)");
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              std::vector<std::string>{"5 atoms allocated but 3 atoms dumped"});
}

TEST_F(Dump, MoreThanOneMessageCarriesIsRefusedWhole) {
    t_probe *x = newProbe();
    Owned owned(x);
    // The probe's own groups take 35 atoms, "big" its values and 2: 32768 atoms in all.
    addLongList(&x->ob, "big", 32731);
    sendMessage(x, "dump");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(allTexts(),
              std::vector<std::string>{
                  "dump of 32768 atoms is more than the 32767 atoms of one message: nothing sent"});

    lines.clear();
    // One value fewer brings the total to 35 + 32730 + 2 = 32767, the largest dump that is sent.
    // Setting "big" again replaces its earlier list; if it added to it, the total would be over
    // the limit.
    addLongList(&x->ob, "big", 32730);
    sendMessage(x, "dump");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].atoms.size(), 32767u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Dump, OneAttributeLongerThanAMessageIsRefused) {
    t_probe *x = newProbe();
    Owned owned(x);
    // A dump by name carries the values without name or comma, so here the list alone must exceed
    // the limit: 32768 values are one too many.
    addLongList(&x->ob, "big", 32768);
    sendMessage(x, "dump", {symAtom("big")});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(
        allTexts(),
        std::vector<std::string>{
            "dump of big needs 32768 atoms, more than the 32767 of one message: nothing sent"});
}

TEST_F(Dump, CountOfAListOfAttributes) {
    t_probe *x = newProbe();
    Owned owned(x);
    EXPECT_EQ(vortamax::GetNumberOfAtomsToStoreTheseAttributes(&x->ob, {}), 0u);
    // Counts values only, without the name and comma that a full dump adds: levels 2, weights 2,
    // mode 1 and secret 1 make 6. Being invisible does not exclude an attribute that is asked for
    // by name.
    EXPECT_EQ(vortamax::GetNumberOfAtomsToStoreTheseAttributes(
                  &x->ob, {"levels", "weights", "mode", "secret"}),
              6u);
    // The count follows the current length of the list, not its length at creation.
    x->levels_n = 4;
    EXPECT_EQ(vortamax::GetNumberOfAtomsToStoreTheseAttributes(&x->ob, {"levels"}), 4u);
}

TEST_F(PostAttributes, AllStorableAttributesWithTheirCount) {
    t_probe *x = newProbe();
    Owned owned(x);
    // The box attributes must not be posted or counted either: the first line still reports 11.
    maxhost_add_box_attributes(&x->ob);
    sendMessage(x, "postattributes");
    EXPECT_EQ(allTexts(), (std::vector<std::string>{
                              "found 11 attributes", "count : 7 ", "gain : 0.5 ", "levels : 1 2 ",
                              "limits : 3 ", "mode : source ", "names : alpha ", "numweights : 2 ",
                              "picky : 4 ", "ratio : 0.1 ", "shy : 5 ", "weights : 0.25 0.75 "}));
    for (const CapturedLine &line : lines) {
        EXPECT_EQ(line.level, MAXHOST_POST);
        EXPECT_EQ(line.object, &x->ob);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PostAttributes, OneAttributeAndRefusedRequests) {
    t_probe *x = newProbe();
    Owned owned(x);
    sendMessage(x, "postattributes", {symAtom("secret")});
    // Unlike "dump", which ignores atoms after the name, this request is refused when anything
    // follows it. The error repeats all the atoms that were given.
    sendMessage(x, "postattributes", {symAtom("mode"), symAtom("extra")});
    sendMessage(x, "postattributes", {longAtom(3)});
    sendMessage(x, "postattributes", {symAtom("nosuch")});
    EXPECT_EQ(allTexts(), (std::vector<std::string>{
                              "secret : 6 ", "invalid message : postattributes mode extra ",
                              "invalid message : postattributes 3 ", "no attribute nosuch"}));
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 3u);
}

TEST_F(PostAttributes, AnEmptyOrUnreadableValuePostsNoValueLine) {
    t_probe *x = newProbe();
    Owned owned(x);
    object_addattr(&x->ob, attr_offset_new("broken", gensym("long"), 0,
                                           vortamax::HostMethod(failingGetter), nullptr, 0));
    // Sets the list to no values. Posting it then prints nothing and is not an error, so the one
    // line expected below comes from "broken".
    object_attr_setvalueof(&x->ob, gensym("names"), 0, nullptr);
    vortamax::PostValueOfAttribute(&x->ob, "names");
    vortamax::PostValueOfAttribute(&x->ob, "broken");
    EXPECT_EQ(allTexts(),
              std::vector<std::string>{
                  "PostValueOfAttribute : MAX_ERR_OUT_OF_MEM in object_attr_getvalueof (broken)"});
    EXPECT_EQ(lines[0].level, MAXHOST_BUG);

    Owned bare(object_alloc(bareClass()));
    // Drops the bug line from above so that only the bare object's output is compared. With
    // nothing to list, the count line is still posted.
    lines.clear();
    sendMessage(bare.x, "postattributes");
    EXPECT_EQ(allTexts(), std::vector<std::string>{"found 0 attributes"});
}
