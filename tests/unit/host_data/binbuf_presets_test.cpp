// Binbufs as lists of lines, and storing and recalling presets through one.
#include "host_data_support.h"
#include "test_class.h"

namespace {

class BinbufPresets : public HostDataTest {
protected:
    static void SetUpTestSuite() { test_class(); }
};

// Reduces atoms to their types, so that the place of each semicolon can be checked without
// comparing values.
std::vector<short> types_of(long ac, const t_atom *av) {
    std::vector<short> out;
    for (long i = 0; i < ac; ++i)
        out.push_back(av[i].a_type);
    return out;
}

TEST_F(BinbufPresets, BinbufKeepsLinesAndFlattensThemWithSemicolons) {
    void *b = binbuf_new();
    t_atom first[] = {longAtom(1), symAtom("two")};
    t_atom second[] = {floatAtom(3.5)};
    binbuf_insert(b, nullptr, 2, first);
    binbuf_insert(b, gensym("ignored"), 1, second);
    binbuf_insert(b, nullptr, 0, second); // an empty line carries nothing

    ASSERT_EQ(maxhost_binbuf_linecount(b), 2);
    long ac = 0;
    t_atom *av = nullptr;
    ASSERT_EQ(maxhost_binbuf_line(b, 1, &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 1);
    EXPECT_EQ(atom_getfloat(av), 3.5);
    EXPECT_EQ(maxhost_binbuf_line(b, 2, &ac, &av), MAX_ERR_GENERIC);

    ASSERT_EQ(maxhost_binbuf_getatoms(b, &ac, &av), MAX_ERR_NONE);
    // Each line is closed by a semicolon, the last one too, and the symbol given to the second
    // insert appears nowhere. Reading a single line gives its atoms without the semicolon, hence
    // the count of 1 above.
    EXPECT_EQ(types_of(ac, av), (std::vector<short>{A_LONG, A_SYM, A_SEMI, A_FLOAT, A_SEMI}));
    EXPECT_EQ(atom_getsym(&av[1]), gensym("two"));
    binbuf_free(b);
}

TEST_F(BinbufPresets, StoreCollectsALineFromEachObjectThatHasPreset) {
    TestObject *a = new_test_object();
    TestObject *b = new_test_object();
    a->level = 1;
    a->label = gensym("first");
    b->level = 2;
    b->label = gensym("second");
    t_dictionary *no_preset = dictionary_new();
    // The dictionary and the null pointer sit between a and b to show that both are passed over:
    // b's line is number 1, although b is at index 3.
    t_object *objects[] = {obj(a), obj(no_preset), nullptr, obj(b)};

    void *store = maxhost_preset_store(objects, 4);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(gensym("_preset")->s_thing, nullptr); // bound only while storing
    ASSERT_EQ(maxhost_binbuf_linecount(store), 2);
    long ac = 0;
    t_atom *av = nullptr;
    maxhost_binbuf_line(store, 1, &ac, &av);
    // The object, its class name and the method to call, then that method's two arguments, level
    // and label.
    ASSERT_EQ(ac, 5);
    EXPECT_EQ(atom_getobj(&av[0]), obj(b));
    EXPECT_EQ(atom_getsym(&av[1]), gensym("hostdata.testobject"));
    EXPECT_EQ(atom_getsym(&av[2]), gensym("recallpreset"));
    EXPECT_EQ(atom_getlong(&av[3]), 2);

    std::vector<std::vector<t_atom>> recalled;
    // Only a is given a place to record its recalls, so one entry is expected although two lines
    // are recalled.
    a->recalled = &recalled;
    a->level = 0;
    b->level = 0;
    b->label = gensym("changed");
    // The lines refer to a and b by pointer, so a store can be recalled only while its objects are
    // alive.
    EXPECT_EQ(maxhost_preset_recall(store), MAX_ERR_NONE);
    EXPECT_EQ(a->level, 1);
    EXPECT_EQ(a->label, gensym("first"));
    EXPECT_EQ(b->level, 2);
    EXPECT_EQ(b->label, gensym("second"));
    ASSERT_EQ(recalled.size(), 1u);
    EXPECT_EQ(recalled[0].size(), 2u); // the atoms after the selector only

    binbuf_free(store);
    object_free(no_preset);
    object_free(a);
    object_free(b);
}

TEST_F(BinbufPresets, RecallReportsLinesItCannotCarryOut) {
    TestObject *x = new_test_object();
    void *store = binbuf_new();
    // A number stands where the object belongs, so this line fails before any method is looked up;
    // the next one has a real object but a method it lacks.
    t_atom no_object[] = {longAtom(1), symAtom("c"), symAtom("recallpreset")};
    t_atom unknown[] = {objAtom(x), symAtom("c"), symAtom("nosuchmethod"), longAtom(1)};
    t_atom good[] = {objAtom(x), symAtom("c"), symAtom("recallpreset"), longAtom(5)};
    binbuf_insert(store, nullptr, 3, no_object);
    binbuf_insert(store, nullptr, 4, unknown);
    binbuf_insert(store, nullptr, 4, good);

    // One failed line is enough for an error, but the lines after it are still tried, and the
    // reports number them from 0.
    EXPECT_EQ(maxhost_preset_recall(store), MAX_ERR_GENERIC);
    EXPECT_EQ(x->level, 5); // the good line is still recalled
    EXPECT_EQ(
        textsAt(MAXHOST_ERROR),
        (std::vector<std::string>{"preset: line 0 names no object and method, not recalled",
                                  "preset: \"nosuchmethod\" not understood, line 1 not recalled"}));
    binbuf_free(store);
    object_free(x);
}

TEST_F(BinbufPresets, StoreWithoutMemoryAnswersNullAndSaysSo) {
    TestObject *x = new_test_object();
    t_object *objects[] = {obj(x)};
    // Armed after the object is made, so the failure falls inside the store call.
    maxhost_fail_allocation_after(1);
    EXPECT_EQ(maxhost_preset_store(objects, 1), nullptr);
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              (std::vector<std::string>{"preset: out of memory, nothing stored"}));
    object_free(x);
}

} // namespace
