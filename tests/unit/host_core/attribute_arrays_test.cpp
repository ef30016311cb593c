// An attribute's values as C arrays, what a patch may do with it, and what a class is asked.
#include "host_capture.h"

#include "ext_obex.h"
#include "vortamax/HostMethod.h"

#include <cstddef>

namespace {

// The t_object has to come first, since the host handles a Holder through a pointer to its header.
// The attribute keeps the number of values in use in count, and steps has room for four.
struct Holder {
    t_object ob;
    long count;
    t_atom_long steps[4];
    t_atom_long hidden;
};

// Fills the constructor place in class_new; the fixture makes its objects with object_alloc
// directly, so no test relies on the null it returns.
void *makeNothing() {
    return nullptr;
}

// Made once: a class name is registered once for the process.
t_class *holderClass() {
    static t_class *c = [] {
        t_class *k = class_new("attrarrays.holder", vortamax::HostMethod(makeNothing), nullptr,
                               sizeof(Holder), nullptr, 0);
        // The limit of 4 must agree with the size of the steps field, as values are written
        // straight into the object at these offsets.
        class_addattr(k, attr_offset_array_new("steps", gensym("long"), 4, 0, nullptr, nullptr,
                                               offsetof(Holder, count), offsetof(Holder, steps)));
        class_addattr(k, attr_offset_new("hidden", gensym("long"), ATTR_GET_OPAQUE_USER, nullptr,
                                         nullptr, offsetof(Holder, hidden)));
        class_register(CLASS_BOX, k);
        return k;
    }();
    return c;
}

class AttributeArrays : public HostCapture {
protected:
    t_class *c = nullptr;
    Holder *x = nullptr;
    // The base fixture is set up first and torn down last, so the object lives entirely within its
    // capture.
    void SetUp() override {
        HostCapture::SetUp();
        c = holderClass();
        x = static_cast<Holder *>(object_alloc(c));
    }
    void TearDown() override {
        object_free(x);
        HostCapture::TearDown();
    }
};

TEST_F(AttributeArrays, ValuesGoInAndOutAsArraysWithinTheirBounds) {
    // The attribute is of type long, so 1.5 is stored as 1, while 2 and 3 stay as they are.
    double in[3] = {1.5, 2, 3};
    ASSERT_EQ(object_attr_setdouble_array(x, gensym("steps"), 3, in), MAX_ERR_NONE);
    EXPECT_EQ(x->count, 3);
    EXPECT_EQ(x->steps[0], 1);
    t_atom_long out[2] = {0, 0};
    // Three values are held but only two places are offered, so two are written and 2 is returned.
    EXPECT_EQ(object_attr_getlong_array(x, gensym("steps"), 2, out), 2); // never past max
    EXPECT_EQ(out[1], 2);
    t_symbol *syms[4];
    EXPECT_EQ(object_attr_getsym_array(x, gensym("steps"), 4, syms), 3);
    // An unknown attribute gives a count of 0, not an error code.
    EXPECT_EQ(object_attr_getlong_array(x, gensym("absent"), 2, out), 0);
}

TEST_F(AttributeArrays, APatchMayUseWhatIsNotOpaqueToIt) {
    EXPECT_EQ(object_attr_usercanget(x, gensym("steps")), 1);
    EXPECT_EQ(object_attr_usercanset(x, gensym("steps")), 1);
    // The opaque flag was given for reading only, so hidden can still be set by a patch.
    EXPECT_EQ(object_attr_usercanget(x, gensym("hidden")), 0);
    EXPECT_EQ(object_attr_usercanset(x, gensym("hidden")), 1);
    EXPECT_EQ(object_attr_usercanget(x, gensym("absent")), 0);
}

TEST_F(AttributeArrays, TheClassIsFoundAndNamed) {
    EXPECT_EQ(class_nameget(c), gensym("attrarrays.holder"));
    EXPECT_EQ(class_namespace(c), CLASS_BOX);
    EXPECT_EQ(object_namespace(&x->ob), CLASS_BOX);
    EXPECT_EQ(class_is_box(c), 1);
    // The lookup by name ignores case, and the one after it shows that a box class is not found in
    // the other namespace.
    EXPECT_EQ(class_findbyname_casefree(CLASS_BOX, gensym("AttrArrays.Holder")), c);
    EXPECT_EQ(class_getifloaded(CLASS_NOBOX, gensym("attrarrays.holder")), nullptr);
    EXPECT_EQ(object_classname_compare(x, gensym("attrarrays.holder")), 1);
}

} // namespace
