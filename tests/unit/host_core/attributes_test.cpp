/*
 * Checks how the host stores, counts, converts and lists object attributes, using a small class
 * whose attributes sit directly on struct fields. The class is built once and shared by the tests,
 * while the fixture allocates a fresh Holder for each, so values set in one test do not reach
 * another. A last test, outside the fixture, covers names the class loader must refuse.
 */
#include "host_capture.h"

#include <cstddef>

namespace {

// The t_object comes first so that a pointer to a Holder is also a pointer to its object header.
// The other fields are reached through the offsets given in holderClass.
struct Holder {
    t_object ob;
    double gains[4];
    long gainCount;
    float ratio;
    t_symbol *name;
};

t_class *holderClass() {
    // The static initialiser runs on the first call only, so the class is registered once however
    // many tests use it.
    static t_class *c = [] {
        t_class *k = class_new("holder", nullptr, nullptr, sizeof(Holder), nullptr, 0);
        // The array has room for 4 values; gainCount holds how many are in use.
        class_addattr(k,
                      attr_offset_array_new("gains", gensym("float64"), 4, 0, nullptr, nullptr,
                                            offsetof(Holder, gainCount), offsetof(Holder, gains)));
        class_addattr(k, attr_offset_new("ratio", gensym("float"), 0, nullptr, nullptr,
                                         offsetof(Holder, ratio)));
        class_addattr(k, attr_offset_new("name", gensym("symbol"), 0x300, nullptr, nullptr,
                                         offsetof(Holder, name)));
        class_attr_addattr_parse(k, "name", "invisible", gensym("long"), 0, "1");
        class_attr_addattr_format(k, "name", "label", gensym("symbol"), 0, "s", gensym("the name"));
        class_attr_addattr_parse(k, "gains", "enumvals", gensym("atom"), 0, "a b 3");
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class Attributes : public HostCapture {
protected:
    Holder *x = nullptr;
    void SetUp() override {
        HostCapture::SetUp();
        x = static_cast<Holder *>(object_alloc(holderClass()));
    }
    void TearDown() override {
        object_free(x);
        HostCapture::TearDown();
    }
};

TEST_F(Attributes, ArrayValuesAreCountedAndCut) {
    // The six values are 0.5 to 5.5. Only four fit, so index 3 holds 3.5 and the last two are
    // dropped without an error.
    t_atom in[6];
    for (int i = 0; i < 6; ++i)
        atom_setfloat(&in[i], i + 0.5);
    EXPECT_EQ(object_attr_setvalueof(x, gensym("gains"), 6, in), MAX_ERR_NONE);
    long ac = 0;
    t_atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof(x, gensym("gains"), &ac, &av), MAX_ERR_NONE);
    EXPECT_EQ(ac, 4);
    EXPECT_DOUBLE_EQ(atom_getfloat(&av[3]), 3.5);
    sysmem_freeptr(av);
    // Setting no values empties the array. The read that follows hands back no memory, so there is
    // nothing to free.
    object_attr_setvalueof(x, gensym("gains"), 0, nullptr);
    ac = 0;
    av = nullptr;
    object_attr_getvalueof(x, gensym("gains"), &ac, &av);
    EXPECT_EQ(ac, 0);
    EXPECT_EQ(av, nullptr);
}

TEST_F(Attributes, CallerMemoryIsFilledUpToItsLength) {
    t_atom in[3];
    for (int i = 0; i < 3; ++i)
        atom_setlong(&in[i], i);
    object_attr_setvalueof(x, gensym("gains"), 3, in);
    // Three values are stored but the caller offers room for two. A non-null pointer means the
    // host fills that memory and allocates nothing, so av must not be freed here.
    t_atom mine[2];
    t_atom *av = mine;
    long ac = 2;
    ASSERT_EQ(object_attr_getvalueof(x, gensym("gains"), &ac, &av), MAX_ERR_NONE);
    EXPECT_EQ(ac, 2);
    EXPECT_EQ(av, mine);
}

TEST_F(Attributes, FloatIsStoredAsSinglePrecision) {
    object_attr_setfloat(x, gensym("ratio"), 0.1);
    // Widened back to double, 0.1f is about 0.100000001, so a comparison with 0.1 itself would
    // fail.
    EXPECT_EQ(object_attr_getfloat(x, gensym("ratio")), static_cast<double>(0.1f));
}

TEST_F(Attributes, AttributeAttributesAreReadLikeAttributes) {
    t_object *attr = static_cast<t_object *>(object_attr_get(x, gensym("name")));
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(object_attr_getlong(attr, gensym("invisible")), 1);
    EXPECT_EQ(object_attr_getsym(attr, gensym("label")), gensym("the name"));
    // object_method answers a pointer, and the flags travel as its value, hence the cast to long.
    EXPECT_EQ(reinterpret_cast<long>(object_method(attr, gensym("getflags"))), 0x300);
    EXPECT_EQ(object_method(attr, gensym("gettype")), gensym("symbol"));
    long ac = 0;
    t_atom *av = nullptr;
    EXPECT_EQ(object_attr_getvalueof(attr, gensym("missing"), &ac, &av), MAX_ERR_GENERIC);
    EXPECT_EQ(ac, 0);
    t_object *gains = static_cast<t_object *>(object_attr_get(x, gensym("gains")));
    ASSERT_EQ(object_attr_getvalueof(gains, gensym("enumvals"), &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 3);
    // The parsed text "a b 3" gives three atoms, and the numeral becomes a long, not a symbol.
    EXPECT_EQ(av[2].a_type, A_LONG);
    sysmem_freeptr(av);
}

TEST_F(Attributes, NamesListTheClassThenTheObject) {
    maxhost_add_box_attributes(&x->ob);
    long ac = 0;
    t_symbol **names = nullptr;
    ASSERT_EQ(object_attr_getnames(x, &ac, &names), MAX_ERR_NONE);
    // Three names come from the class, at indices 0 to 2, and at least five from the box
    // attributes, which begin at index 3.
    ASSERT_GE(ac, 8);
    EXPECT_EQ(names[0], gensym("gains"));
    EXPECT_EQ(names[2], gensym("name"));
    EXPECT_EQ(names[3], gensym("patching_rect"));
    sysmem_freeptr(names);
    EXPECT_EQ(object_attr_getsym(x, gensym("varname")), gensym(""));
}

TEST(Loader, ClassNamesCannotLeaveTheSearchFolder) {
    const char *reason = nullptr;
    EXPECT_EQ(maxhost_class_load(gensym("../etc/passwd"), &reason), nullptr);
    ASSERT_NE(reason, nullptr);
    // This name has no path in it and fails because nothing is found, which the reason shows by
    // mentioning the search path.
    EXPECT_EQ(maxhost_class_load(gensym("no.such.external"), &reason), nullptr);
    EXPECT_NE(std::string(reason).find("search path"), std::string::npos);
}

} // namespace
