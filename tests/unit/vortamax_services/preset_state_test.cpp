// The state list of the probe class, handed to and taken from the pattr calls, and the preset
// lines that the host's preset store and recall use.
#include "ServicesTestSupport.h"

using namespace probe;

namespace {

using Getvalueof = ProbeTest;
using Setvalueof = ProbeTest;
using Preset = ProbeTest;

// What "getvalueof" hands out, as the host's pattr system asks for it.
std::vector<t_atom> stateOf(void *x) {
    // A count of 0 and a null pointer ask the object to allocate the atoms. They then belong to
    // this function, which copies them into the vector before it frees them.
    long ac = 0;
    t_atom *av = nullptr;
    object_method(x, gensym("getvalueof"), &ac, &av);
    std::vector<t_atom> state(av, av + ac);
    sysmem_freeptr(av);
    return state;
}

std::string stateText(void *x) {
    const std::vector<t_atom> state = stateOf(x);
    return render(static_cast<long>(state.size()), state.data());
}

// The list is taken by value because the call needs a pointer to atoms that are not const. An
// empty list is passed as count 0 with a null pointer.
void setState(void *x, std::vector<t_atom> state) {
    object_method(x, gensym("setvalueof"), static_cast<long>(state.size()),
                  state.empty() ? nullptr : state.data());
}

// Reads one attribute through its getter, so a test sees the value as the host does. The text is
// made before the atoms are freed.
std::string valueOf(t_probe *x, const char *name) {
    long ac = 0;
    t_atom *av = nullptr;
    object_attr_getvalueof(&x->ob, gensym(name), &ac, &av);
    std::string text = render(ac, av);
    sysmem_freeptr(av);
    return text;
}

// The probe's state list with some positions replaced.
std::vector<t_atom> probeStateWith(std::vector<std::pair<size_t, t_atom>> changes) {
    // Positions used by the tests: 0 count, 1 gain, 2 and 3 levels, 4 limits, 5 mode, 6 names, 7
    // numweights, 8 picky, 9 ratio, 10 shy, 11 and 12 weights. They follow the alphabetical order
    // of the storable names, so a new storable attribute shifts those after it.
    std::vector<t_atom> state = {
        longAtom(7),       floatAtom(0.5),   longAtom(1),    longAtom(2), longAtom(3),
        symAtom("source"), symAtom("alpha"), longAtom(2),    longAtom(4), floatAtom(0.1),
        longAtom(5),       floatAtom(0.25),  floatAtom(0.75)};
    for (const auto &change : changes)
        state[change.first] = change.second;
    return state;
}

// Makes the attribute empty first and then fills it with count longs through the setter, because
// the format string cannot describe a list of that length. It can be called again for the same
// name with another length.
void addLongList(t_object *x, const char *name, long count) {
    object_addattr_format(x, name, gensym("long"), 0, "");
    std::vector<t_atom> atoms(static_cast<size_t>(count), longAtom(1));
    object_attr_setvalueof(x, gensym(name), count, atoms.data());
}

// Owns one binbuf made by the host's preset store for the given objects, and frees it at the end
// of the scope.
struct PresetStore {
    void *binbuf;
    explicit PresetStore(std::vector<t_object *> objects)
        : binbuf(maxhost_preset_store(objects.data(), static_cast<long>(objects.size()))) {}
    ~PresetStore() { binbuf_free(binbuf); }
    long lines() const { return maxhost_binbuf_linecount(binbuf); }
    // The atoms are copied, so the returned line stays usable after the store is gone.
    std::vector<t_atom> line(long i) const {
        long ac = 0;
        t_atom *av = nullptr;
        maxhost_binbuf_line(binbuf, i, &ac, &av);
        return std::vector<t_atom>(av, av + ac);
    }
};

} // namespace

TEST_F(Getvalueof, HandsOutTheStorableValuesInAlphabeticalOrder) {
    t_probe *x = newProbe();
    Owned owned(x);
    // The box attributes are on the object when the state is taken, so the match with kProbeState
    // also shows that none of them reaches the list.
    maxhost_add_box_attributes(&x->ob);
    const std::vector<t_atom> state = stateOf(x);
    EXPECT_EQ(render(static_cast<long>(state.size()), state.data()), kProbeState);
    // ratio is a float64 0.1; the state list keeps its single-precision rounding.
    EXPECT_EQ(state[9].a_w.w_float, static_cast<double>(0.1f));
    EXPECT_TRUE(lines.empty());
}

TEST_F(Getvalueof, MissingPointersAreABug) {
    t_probe *x = newProbe();
    Owned owned(x);
    long ac = 0;
    t_atom *av = nullptr;
    // Either null pointer is reported as a bug, yet the call returns MAX_ERR_NONE. A caller cannot
    // tell from the return code that it got no state.
    EXPECT_EQ(vortamax::vortamax_getvalueof(&x->ob, nullptr, &av), MAX_ERR_NONE);
    EXPECT_EQ(vortamax::vortamax_getvalueof(&x->ob, &ac, nullptr), MAX_ERR_NONE);
    EXPECT_EQ(av, nullptr);
    EXPECT_EQ(textsAt(MAXHOST_BUG),
              (std::vector<std::string>{"vortamax_getvalueof : there is a problem",
                                        "vortamax_getvalueof : there is a problem"}));
}

TEST_F(Getvalueof, MemoryPassedInIsFilledUpToItsLength) {
    t_probe *x = newProbe();
    Owned owned(x);
    std::vector<t_atom> room(20, symAtom("unused"));
    // On entry the count is the room available, here 20; on return it is the number of atoms
    // written, here 13. The array is filled in place, and the atom at position 13 must still be
    // the filler.
    long ac = 20;
    t_atom *av = room.data();
    vortamax::vortamax_getvalueof(&x->ob, &ac, &av);
    EXPECT_EQ(av, room.data());
    EXPECT_EQ(ac, 13);
    EXPECT_EQ(render(ac, av), kProbeState);
    EXPECT_EQ(render(1, &room[13]), "unused");
    EXPECT_EQ(allTexts(), std::vector<std::string>{"vortamax_getvalueof : memory passed in"});

    lines.clear();
    // With room for 5 the list is cut after the first 5 of 13 atoms, which ends in the middle of
    // the attributes. The shortfall is reported as an error text.
    ac = 5;
    vortamax::vortamax_getvalueof(&x->ob, &ac, &av);
    EXPECT_EQ(ac, 5);
    EXPECT_EQ(render(ac, av), "7 0.5f 1 2 3");
    EXPECT_EQ(render(1, &room[5]), "source"); // left from the first call, not written past 5
    EXPECT_EQ(allTexts(), (std::vector<std::string>{
                              "vortamax_getvalueof : memory passed in",
                              "13 atoms allocated but 5 atoms stored by the pattrstorage"}));
}

TEST_F(Getvalueof, AtomsOfAnotherTypeAreLeftOutAndReported) {
    t_probe *x = newProbe();
    Owned owned(x);
    // "thing" holds a long and an object and sorts between "shy" and "weights". Its long 1 is
    // stored between 5 and 0.25 while the object is skipped, so 15 atoms are counted and 14
    // stored.
    object_addattr_format(&x->ob, "thing", gensym("atom"), 0, "lo", static_cast<t_atom_long>(1),
                          &x->ob);
    EXPECT_EQ(stateText(x), "7 0.5f 1 2 3 source alpha 2 4 0.1f 5 1 0.25f 0.75f");
    EXPECT_EQ(textsAt(MAXHOST_BUG),
              std::vector<std::string>{"vortamax_getvalueof : unknown atom type"});
    EXPECT_EQ(
        textsAt(MAXHOST_ERROR),
        std::vector<std::string>{"15 atoms allocated but 14 atoms stored by the pattrstorage"});
}

TEST_F(Setvalueof, RestoresAStateListTakenFromAnotherObject) {
    t_probe *x = newProbe();
    Owned owned(x);
    t_probe *y = newProbe();
    Owned ownedY(y);
    // The fields are changed directly and the sizes stay the same, so the list of y has the 13
    // atoms that x expects. 2.25 is exact in single precision and survives the rounding of the
    // state list.
    y->count = 70;
    y->gain = 1.5f;
    y->levels[1] = 20;
    y->mode = gensym("speaker");
    y->ratio = 2.25;
    y->weights[1] = -1.f;
    setState(x, stateOf(y));
    EXPECT_EQ(stateText(x), "70 1.5f 1 20 3 speaker alpha 2 4 2.25f 5 0.25f -1f");
    EXPECT_TRUE(lines.empty());
}

TEST_F(Setvalueof, AListOfTheWrongLengthChangesNothing) {
    t_probe *x = newProbe();
    Owned owned(x);
    // Only this list is reported. The empty list and the null pointer below are ignored silently,
    // which is why a single text is expected for three calls.
    setState(x, {longAtom(1), longAtom(2)});
    setState(x, {});
    vortamax::vortamax_setvalueof(&x->ob, 3, nullptr);
    EXPECT_EQ(stateText(x), kProbeState);
    EXPECT_EQ(allTexts(), std::vector<std::string>{
                              "setvalueof error (received 2 atoms. 13 atoms were expected)"});
    EXPECT_EQ(lines[0].level, MAXHOST_ERROR);
}

// The list carries no sizes or names; each attribute takes as many atoms as it holds at the moment
// of the call.
TEST_F(Setvalueof, ValuesAreSplitByTheSizesTheAttributesHaveNow) {
    t_probe *x = newProbe();
    Owned owned(x);
    const std::vector<t_atom> stored = stateOf(x); // levels 1 2, limits 3
    // Levels shrinks from 2 to 1 and limits grows from 1 to 2, so the total is still 13 and the
    // length check passes. The stored atoms 1 2 3 are then split as 1 for levels and 2 3 for
    // limits.
    x->levels_n = 1;
    x->levels[0] = 7;
    x->limits_n = 2;
    x->limits[0] = 8;
    x->limits[1] = 9;
    setState(x, stored);
    EXPECT_EQ(valueOf(x, "levels"), "1");
    EXPECT_EQ(valueOf(x, "limits"), "2 3");
    EXPECT_TRUE(lines.empty());
}

// The total length is checked before any value is set, but the size of "weights" is only taken
// when its turn comes, after "numweights" has changed it.
TEST_F(Setvalueof, ASetterThatResizesALaterAttribute) {
    t_probe *x = newProbe();
    Owned owned(x);
    // numweights 1: weights now takes one atom; the last atom is not used.
    setState(x, probeStateWith({{7, longAtom(1)}, {11, floatAtom(0.3)}}));
    EXPECT_EQ(valueOf(x, "weights"), "0.3f");
    EXPECT_TRUE(lines.empty());

    // numweights 3: weights wants three atoms where two are left.
    t_probe *y = newProbe();
    Owned ownedY(y);
    // Only positions 11 and 12 are left for three weights, so the read fails and 0.3 is not
    // applied. The values set before that, count 70 and shy 55, stay: nothing is rolled back.
    setState(y,
             probeStateWith(
                 {{0, longAtom(70)}, {7, longAtom(3)}, {10, longAtom(55)}, {11, floatAtom(0.3)}}));
    EXPECT_EQ(allTexts(), std::vector<std::string>{"error reading atoms in vortamax_setvalueof"});
    EXPECT_EQ(y->count, 70);
    EXPECT_EQ(y->shy, 55);
    EXPECT_EQ(valueOf(y, "weights"), "0.25f 0.75f 0f");
}

TEST_F(Setvalueof, ARefusedValueLeavesThatAttributeOnly) {
    t_probe *x = newProbe();
    Owned owned(x);
    // The setter of "picky" refuses -1 and the old 4 stays. Ratio and shy come later in the list
    // and must still be set, so a refusal does not stop the walk.
    setState(x, probeStateWith({{8, longAtom(-1)}, {9, floatAtom(3.5)}, {10, longAtom(55)}}));
    EXPECT_EQ(allTexts(),
              std::vector<std::string>{"MAX_ERR_GENERIC in object_attr_setvalueof picky"});
    EXPECT_EQ(lines[0].level, MAXHOST_ERROR);
    EXPECT_EQ(x->picky, 4);
    EXPECT_EQ(x->ratio, 3.5);
    EXPECT_EQ(x->shy, 55);
}

TEST_F(Setvalueof, AnAtomOfAnotherTypeLeavesItsAttributeWholeAndTheWalkGoesOn) {
    t_probe *x = newProbe();
    Owned owned(x);
    // The object at position 3 spoils the pair for levels, so the valid 10 before it is dropped
    // too. Both atoms are still passed over; otherwise limits would not receive the 30 at position
    // 4.
    setState(x,
             probeStateWith(
                 {{2, longAtom(10)}, {3, objAtom(x)}, {4, longAtom(30)}, {5, symAtom("speaker")}}));
    EXPECT_EQ(allTexts(), std::vector<std::string>{"unknown atom type in vortamax_setvalueof"});
    EXPECT_EQ(lines[0].level, MAXHOST_WARN);
    EXPECT_EQ(valueOf(x, "levels"), "1 2");
    EXPECT_EQ(valueOf(x, "limits"), "30");
    EXPECT_EQ(x->mode, gensym("speaker"));
}

TEST_F(Preset, StoresOneLinePerObjectAndRecallsIt) {
    t_probe *x = newProbe();
    Owned owned(x);
    t_probe *y = newProbe();
    Owned ownedY(y);
    y->count = 70;
    // The lines are stored before the fields are changed below, so the recall has something to
    // restore.
    PresetStore store({&x->ob, &y->ob});
    ASSERT_EQ(store.lines(), 2);
    const std::vector<t_atom> line = store.line(0);
    // Sixteen atoms are the object, the class name, the message name and the 13 values of the
    // state.
    ASSERT_EQ(line.size(), 16u);
    EXPECT_EQ(line[0].a_type, A_OBJ);
    EXPECT_EQ(line[0].a_w.w_obj, &x->ob);
    // The first atom is the object itself and was checked by its pointer above, so the text starts
    // at the second atom.
    EXPECT_EQ(render(15, line.data() + 1),
              std::string("vortamax.probe recallpreset ") + kProbeState);
    EXPECT_EQ(store.line(1)[0].a_w.w_obj, &y->ob);

    x->count = 1;
    x->mode = gensym("speaker");
    y->count = 2;
    EXPECT_EQ(maxhost_preset_recall(store.binbuf), MAX_ERR_NONE);
    EXPECT_EQ(x->count, 7);
    EXPECT_EQ(x->mode, gensym("source"));
    EXPECT_EQ(y->count, 70);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Preset, NothingStorableOrAMismatchedStateStoresNothing) {
    Owned bare(object_alloc(bareClass()));
    t_probe *x = newProbe();
    Owned owned(x);
    // With only an object in it, "thing" counts as one atom but nothing of it can be stored: 14
    // are expected and 13 come back. The preset line is then given up as a whole.
    object_addattr_format(&x->ob, "thing", gensym("atom"), 0, "o", &x->ob);
    PresetStore store({static_cast<t_object *>(bare.x), &x->ob});
    EXPECT_EQ(store.lines(), 0);
    const std::vector<std::string> errors = textsAt(MAXHOST_ERROR);
    EXPECT_EQ(errors.front(), "error in vortamax_preset");
    EXPECT_EQ(errors.back(), "error in vortamax_preset");
    EXPECT_EQ(errors.size(), 3u); // the probe's getvalueof also reports its shortfall
}

TEST_F(Preset, WithoutAStoreNothingIsStoredOrReported) {
    t_probe *x = newProbe();
    Owned owned(x);
    // Called directly and not by maxhost_preset_store, so there is no place to put a line. That is
    // a normal case and must stay silent.
    vortamax::vortamax_preset(&x->ob);
    EXPECT_TRUE(lines.empty());
}

TEST_F(Preset, ALineLongerThanTheHostTakesIsNotStored) {
    t_probe *x = newProbe();
    Owned owned(x);
    addLongList(&x->ob, "big", 32751); // 3 + 13 + 32751 = 32767 atoms: the longest line
    {
        PresetStore store({&x->ob});
        ASSERT_EQ(store.lines(), 1);
        EXPECT_EQ(store.line(0).size(), 32767u);
    }
    EXPECT_TRUE(lines.empty());

    // One atom more gives 3 + 13 + 32752 = 32768. The line is refused whole and not cut, since a
    // shortened list would fail the length check on recall.
    addLongList(&x->ob, "big", 32752);
    PresetStore store({&x->ob});
    EXPECT_EQ(store.lines(), 0);
    EXPECT_EQ(
        allTexts(),
        std::vector<std::string>{
            "preset line of 32768 atoms is more than the 32767 atoms one line holds: nothing stored"});
}
