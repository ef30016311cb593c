// An object's value through getvalueof and setvalueof (object_getvalueof, object_setvalueof),
// and whether a class is a UI object (class_is_ui).
#include "host_capture.h"
#include "test_atoms.h"
#include "vortamax/HostMethod.h"

namespace {

// The t_object has to come first, since the host treats a pointer to a Valued as a pointer to its
// object header.
struct Valued {
    t_object ob;
    double value;
};

// Fills the caller's atom when given one, else allocates one, as the platform's own objects do.
t_max_err valuedGetvalueof(Valued *x, long *ac, t_atom **av) {
    // Both halves must be set before the caller's atom is used. A count of 0 allocates even when
    // the pointer is not null, and the block then belongs to the caller.
    if (!(*ac && *av))
        *av = reinterpret_cast<t_atom *>(getbytes(sizeof(t_atom)));
    *ac = 1;
    atom_setfloat(*av, x->value);
    return MAX_ERR_NONE;
}

t_max_err valuedSetvalueof(Valued *x, long ac, t_atom *av) {
    // The count is checked before av is read, because the test passes a null av with a count of 0.
    if (ac < 1)
        return MAX_ERR_GENERIC;
    x->value = atom_getfloat(av);
    return MAX_ERR_NONE;
}

t_class *valuedClass() {
    // The static local makes the class on the first call and hands out the same one afterwards, so
    // the name is registered once.
    static t_class *c = [] {
        t_class *k = class_new("valued", nullptr, nullptr, sizeof(Valued), nullptr, 0);
        // A_CANT registers the method with its plain C signature, so no atoms are converted on the
        // way in.
        class_addmethod(k, vortamax::HostMethod(valuedGetvalueof), "getvalueof", A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(valuedSetvalueof), "setvalueof", A_CANT, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

t_class *plainValueClass() {
    static t_class *c = [] {
        t_class *k = class_new("valueless", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class ValueOf : public HostCapture {};

TEST_F(ValueOf, GetAndSetGoThroughTheObjectsMethods) {
    auto *x = static_cast<Valued *>(object_alloc(valuedClass()));
    t_atom in = floatAtom(0.25);
    EXPECT_EQ(object_setvalueof(x, 1, &in), MAX_ERR_NONE);
    EXPECT_EQ(x->value, 0.25);
    EXPECT_EQ(object_setvalueof(x, 0, nullptr), MAX_ERR_GENERIC); // the method's own answer

    // A zero count and a null pointer make valuedGetvalueof allocate, so the test has to free the
    // atom, with the same size that was asked of getbytes.
    long ac = 0;
    t_atom *av = nullptr;
    ASSERT_EQ(object_getvalueof(x, &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 1);
    EXPECT_EQ(atom_getfloat(av), 0.25);
    freebytes(av, sizeof(t_atom));

    t_atom mine{};
    t_atom *given = &mine;
    // The count must be 1 here, or the method would take the array as absent and replace the
    // pointer.
    ac = 1;
    ASSERT_EQ(object_getvalueof(x, &ac, &given), MAX_ERR_NONE);
    EXPECT_EQ(given, &mine);
    EXPECT_EQ(atom_getfloat(&mine), 0.25);
    object_free(x);
}

TEST_F(ValueOf, ObjectsWithoutTheMethodsAndBadPointersAreRefused) {
    auto *plain = static_cast<t_object *>(object_alloc(plainValueClass()));
    long ac = 0;
    t_atom *av = nullptr;
    t_atom in = longAtom(1);
    EXPECT_EQ(object_getvalueof(plain, &ac, &av), MAX_ERR_GENERIC);
    EXPECT_EQ(av, nullptr);
    EXPECT_EQ(object_setvalueof(plain, 1, &in), MAX_ERR_GENERIC);
    // The answer differs from the one above for the same object, so the pointers are checked
    // before the missing method is noticed.
    EXPECT_EQ(object_getvalueof(plain, nullptr, &av), MAX_ERR_INVALID_PTR);
    // Null atoms are refused when the count promises some. With a count of 0, as in the test
    // above, the call went through to the method.
    EXPECT_EQ(object_setvalueof(plain, 2, nullptr), MAX_ERR_INVALID_PTR);
    EXPECT_EQ(object_getvalueof(nullptr, &ac, &av), MAX_ERR_INVALID_PTR);
    object_free(plain);
}

TEST_F(ValueOf, AClassIsUiByItsFlag) {
    EXPECT_EQ(class_is_ui(plainValueClass()), 0);
    static t_class *ui = [] {
        t_class *k = class_new("uiflagged", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        // The flag is set on the class before it is registered, and class_is_ui is expected to
        // answer exactly 1 for it.
        k->c_flags |= CLASS_FLAG_UIOBJECT; // as a UI class's own setup sets it
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    EXPECT_EQ(class_is_ui(ui), 1);
    EXPECT_EQ(class_is_ui(nullptr), 0);
}

} // namespace
