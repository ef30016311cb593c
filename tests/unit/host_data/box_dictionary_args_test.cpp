// The box dictionary among creation arguments, checking its keys and applying its entries.
#include "host_data_support.h"
#include "test_class.h"

namespace {

// Follows a box dictionary through object creation: it is found among the arguments, its keys are
// checked against the object's attributes, and the entries that name one are applied. Each step is
// called on its own, so the tests can tell which one reports a key and which one passes over it.
// Host messages collect in the inherited lines, and an empty lines is itself a result here.
class BoxDictionary : public HostDataTest {
protected:
    // Runs before the first SetUp, so the attributes the class allocates are already in the
    // baseline and do not count as left alive.
    static void SetUpTestSuite() { test_class(); }

    // A box dictionary as the host makes one: box keys, then the "@name value" groups.
    static t_dictionary *box_dictionary() {
        t_dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("maxclass"), gensym("newobj"));
        dictionary_appendsym(d, gensym("text"), gensym("hostdata.testobject @level 3"));
        t_atom rect[] = {longAtom(5), longAtom(6), longAtom(7), longAtom(8)};
        dictionary_appendatoms(d, gensym("patching_rect"), 4, rect);
        dictionary_appendsym(d, gensym("varname"), gensym("v"));
        return d;
    }
};

TEST_F(BoxDictionary, ArgIsTheLastDictionaryAmongTheArguments) {
    t_dictionary *first = dictionary_new();
    t_dictionary *last = dictionary_new();
    t_atomarray *array = atomarray_new(0, nullptr);
    t_atom args[] = {longAtom(1),   objAtom(first), symAtom("x"),
                     objAtom(last), objAtom(array), floatAtom(2.)};
    // The dictionary at index 3 wins over the one at index 1, although an atom array and a float
    // come after it. With a count of 3 only index 1 is in reach.
    EXPECT_EQ(object_dictionaryarg(6, args), last);
    EXPECT_EQ(object_dictionaryarg(3, args), first);
    EXPECT_EQ(object_dictionaryarg(1, args), nullptr);
    // Atom arrays also travel as object atoms, so the atom's type alone cannot decide: the object
    // itself has to be a dictionary.
    t_atom only_array = objAtom(array);
    EXPECT_EQ(object_dictionaryarg(1, &only_array), nullptr);
    EXPECT_EQ(object_dictionaryarg(0, nullptr), nullptr);
    for (void *o :
         {static_cast<void *>(first), static_cast<void *>(last), static_cast<void *>(array)})
        object_free(o);
}

TEST_F(BoxDictionary, CheckReportsOnlyKeysThatNameNoAttribute) {
    TestObject *x = new_test_object();
    t_dictionary *d = box_dictionary();
    dictionary_appendlong(d, gensym("level"), 3);
    attr_dictionary_check(x, d);
    EXPECT_TRUE(lines.empty());

    dictionary_appendlong(d, gensym("bogus"), 1);
    attr_dictionary_check(x, d);
    // d still holds maxclass, text, patching_rect and varname, none of them declared by
    // test_class, so a single line shows that box keys are exempt.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, MAXHOST_ERROR);
    EXPECT_EQ(lines[0].object, obj(x));
    EXPECT_EQ(lines[0].text, "box dictionary: no attribute named bogus");
    object_free(d);
    object_free(x);
}

TEST_F(BoxDictionary, ProcessSetsNamedAttributesAndLeavesBoxKeysAlone) {
    TestObject *x = new_test_object();
    maxhost_add_box_attributes(obj(x)); // so that "patching_rect" is an attribute too
    t_dictionary *d = box_dictionary();
    dictionary_appendlong(d, gensym("level"), 3);
    dictionary_appendfloat(d, gensym("gain"), 0.5);
    dictionary_appendsym(d, gensym("label"), gensym("hi"));
    t_atom three[] = {longAtom(1), longAtom(2), longAtom(3)};
    dictionary_appendatoms(d, gensym("values"), 3, three);
    dictionary_appendlong(d, gensym("bogus"), 7);

    attr_dictionary_process(x, d);
    EXPECT_TRUE(lines.empty()); // unknown keys are the check's to report
    EXPECT_EQ(x->level, 3);
    EXPECT_EQ(x->gain, 0.5);
    EXPECT_EQ(x->label, gensym("hi"));
    ASSERT_EQ(x->values_count, 3);
    EXPECT_EQ(x->values[2], 3);

    long ac = 0;
    t_atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof(x, gensym("patching_rect"), &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 4);
    EXPECT_NE(atom_getfloat(&av[0]), 5.); // the box's own geometry is not the object's state
    sysmem_freeptr(av);
    object_free(d);
    object_free(x);
}

TEST_F(BoxDictionary, ProcessReportsARefusedValueAndGoesOn) {
    TestObject *x = new_test_object();
    t_dictionary *d = dictionary_new();
    // locked goes in before level, so level reaching 4 shows that the refusal did not end the
    // loop. The -1 in the message is the MAX_ERR_GENERIC that refuse_value returns.
    dictionary_appendlong(d, gensym("locked"), 1);
    dictionary_appendlong(d, gensym("level"), 4);
    attr_dictionary_process(x, d);
    EXPECT_EQ(x->level, 4);
    EXPECT_EQ(
        textsAt(MAXHOST_ERROR),
        (std::vector<std::string>{"box dictionary: attribute locked could not be set (error -1)"}));
    object_free(d);
    object_free(x);
}

} // namespace
