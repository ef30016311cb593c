// What classes keep beyond their methods and attributes, and what they are asked: second names,
// name spaces, stored objects, paths, method entries and objects, subclasses and their super
// calls, copies; registered names; what the obex owns; object_isnogood.
#include "host_capture.h"

#include "ext_obex.h"
#include "ext_obex_util.h"
#include "vortamax/HostMethod.h"

#include <string>
#include <vector>

namespace {

using ClassExtras = HostCapture;

// `ob` comes first so that a Base pointer can be handed to the host as a t_object pointer.
struct Base {
    t_object ob;
    long baseValue;
};
// The Base record leads, so code written for Base, such as baseNew and the inherited methods,
// works on a Derived at the same address.
struct Derived {
    Base base;
    long extra;
};

t_class *baseClass = nullptr;
// Log of the methods run, in order. The subclass test clears it before each sequence it checks.
std::vector<std::string> calls;

// Needs `baseClass` set beforehand. It names that class even when building for a subclass, so
// giving the record the subclass's size and class is left to class_super_construct. A failed
// allocation is returned as null with nothing written.
void *baseNew(t_atom_long start) {
    auto *x = static_cast<Base *>(object_alloc(baseClass));
    if (x)
        x->baseValue = static_cast<long>(start);
    return x;
}
// Stands in as the constructor of classes whose instances, where a test needs them, come straight
// from object_alloc.
void *makeNothing() {
    return nullptr;
}
void *baseHello(t_object *) {
    calls.push_back("base hello");
    return nullptr;
}
// Logs before calling up, so its entry precedes that of the base method.
void *derivedHello(t_object *x) {
    calls.push_back("derived hello");
    object_super_method(x, gensym("hello"));
    return nullptr;
}
void *baseOnly(t_object *) {
    calls.push_back("base only");
    return nullptr;
}

// Only creates the class. Tests that look it up by name register it themselves; the others use the
// pointer alone.
t_class *plainClass(const char *name) {
    t_class *c =
        class_new(name, vortamax::HostMethod(makeNothing), nullptr, sizeof(t_object), nullptr, 0);
    return c;
}

TEST_F(ClassExtras, AClassIsFoundByItsSecondNameAndListedInItsNameSpace) {
    t_class *c = plainClass("extras.first");
    ASSERT_EQ(class_register(gensym("extras_space"), c), MAX_ERR_NONE);
    ASSERT_EQ(class_alias(c, gensym("extras.second")), MAX_ERR_NONE);
    EXPECT_EQ(class_findbyname(gensym("extras_space"), gensym("extras.second")), c);

    t_hashtab *space = class_namespace_fromsym(gensym("extras_space"));
    ASSERT_NE(space, nullptr);
    // A name space in which nothing was registered gives null, not an empty table.
    EXPECT_EQ(class_namespace_fromsym(gensym("extras_nothing_here")), nullptr);
    // A class registered later is in the table handed out before.
    t_class *later = plainClass("extras.later");
    class_register(gensym("extras_space"), later);
    t_object *found = nullptr;
    EXPECT_EQ(hashtab_lookup(space, gensym("extras.later"), &found), MAX_ERR_NONE);
    EXPECT_EQ(reinterpret_cast<t_class *>(found), later);

    long kc = 0;
    t_symbol **kv = nullptr;
    ASSERT_EQ(class_namespace_getclassnames(gensym("extras_space"), &kc, &kv), MAX_ERR_NONE);
    // Two classes but three names, since the alias is an entry of its own. They are expected in
    // alphabetical order, not in the order of registration, which was first, second, later.
    ASSERT_EQ(kc, 3);
    EXPECT_EQ(kv[0], gensym("extras.first"));
    EXPECT_EQ(kv[1], gensym("extras.later"));
    EXPECT_EQ(kv[2], gensym("extras.second"));
    // The array is the caller's to free; the symbols in it are not.
    sysmem_freeptr(kv);

    // Freed, it is found by neither name, and gone from the table.
    EXPECT_EQ(class_free(c), MAX_ERR_NONE);
    EXPECT_EQ(class_findbyname(gensym("extras_space"), gensym("extras.first")), nullptr);
    EXPECT_EQ(class_findbyname(gensym("extras_space"), gensym("extras.second")), nullptr);
    // `space` was fetched before the class was freed, so this checks that the same table is kept
    // up to date.
    EXPECT_NE(hashtab_lookup(space, gensym("extras.first"), &found), MAX_ERR_NONE);
}

TEST_F(ClassExtras, StoredObjectsPathsAndEntries) {
    t_class *c = plainClass("extras.store");
    class_addmethod(c, vortamax::HostMethod(baseOnly), "poke", A_LONG, A_SYM, 0);
    t_object *first = static_cast<t_object *>(object_new(CLASS_NOBOX, gensym("atomarray"), 0, 0));
    t_object *second = static_cast<t_object *>(object_new(CLASS_NOBOX, gensym("atomarray"), 0, 0));
    ASSERT_EQ(class_extra_store(c, gensym("thing"), first), MAX_ERR_NONE);
    EXPECT_EQ(class_extra_lookup(c, gensym("thing")), first);
    // Replaced, the class's own object is freed.
    ASSERT_EQ(class_extra_store(c, gensym("thing"), second), MAX_ERR_NONE);
    // `first` is used only as an address from here on; the class freed it when `second` took its
    // key.
    EXPECT_EQ(object_isnogood(first), 1);
    EXPECT_EQ(class_extra_lookup(c, gensym("nothing")), nullptr);
    // The key "methods" is refused even for a valid object, so it cannot be used for storing.
    EXPECT_NE(class_extra_store(c, gensym("methods"), second), MAX_ERR_NONE);

    // The path is 0 until one is set.
    EXPECT_EQ(class_getpath(c), 0);
    class_setpath(c, 17);
    EXPECT_EQ(class_getpath(c), 17);

    t_messlist *m = class_mess(c, gensym("poke"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_sym, gensym("poke"));
    EXPECT_EQ(m->m_fun, vortamax::HostMethod(baseOnly));
    // The argument types stand in the order given to class_addmethod, and A_NOTHING ends them:
    // A_LONG at 0, A_SYM at 1, the end at 2.
    EXPECT_EQ(m->m_type[0], A_LONG);
    EXPECT_EQ(m->m_type[1], A_SYM);
    EXPECT_EQ(m->m_type[2], A_NOTHING);
    EXPECT_EQ(class_method(c, gensym("poke")), vortamax::HostMethod(baseOnly));
    EXPECT_EQ(class_mess(c, gensym("absent")), nullptr);
    // Addresses are compared, not contents: the method object contains the very entry that
    // class_mess returned.
    EXPECT_EQ(&class_getmethod_object(c, gensym("poke"))->messlist_entry, m);
}

TEST_F(ClassExtras, ASubclassInheritsOverridesAndCallsUp) {
    baseClass = class_new("extras.base", vortamax::HostMethod(baseNew), nullptr, sizeof(Base),
                          nullptr, A_LONG, 0);
    class_addmethod(baseClass, vortamax::HostMethod(baseHello), "hello", 0);
    class_addmethod(baseClass, vortamax::HostMethod(baseOnly), "only", 0);
    // No constructor is given, because instances are made through that of the superclass.
    t_class *derived =
        class_new("extras.derived", nullptr, nullptr, sizeof(Derived), nullptr, A_LONG, 0);
    // The base already has both its methods here. "only" is never added to `derived`, so reaching
    // it later shows that it was inherited.
    ASSERT_EQ(class_subclass(baseClass, derived), MAX_ERR_NONE);
    // Its own method takes the place of the inherited one; a second of its own is refused.
    EXPECT_EQ(class_addmethod(derived, vortamax::HostMethod(derivedHello), "hello", 0),
              MAX_ERR_NONE);
    EXPECT_EQ(class_addmethod(derived, vortamax::HostMethod(derivedHello), "hello", 0),
              MAX_ERR_DUPLICATE);
    class_register(CLASS_NOBOX, derived);

    // The superclass's constructor makes a record of the subclass's size.
    auto *x = reinterpret_cast<Derived *>(class_super_construct(derived, 5));
    ASSERT_NE(x, nullptr);
    // baseNew allocated from `baseClass`, yet the object belongs to `derived`.
    EXPECT_EQ(object_class(x), derived);
    // The 5 passed to class_super_construct arrives as the `start` argument of baseNew.
    EXPECT_EQ(x->base.baseValue, 5);
    x->extra = 9; // inside the record: the sanitizer build would see an overflow

    calls.clear();
    object_method(x, gensym("hello"));
    object_method(x, gensym("only"));
    // "hello" makes two entries, the override and then its call up; "only" makes the third through
    // the inherited method.
    EXPECT_EQ(calls, (std::vector<std::string>{"derived hello", "base hello", "base only"}));
    // The base class has no superclass: nothing is called.
    calls.clear();
    // Called directly, not through class_super_construct, baseNew makes a plain object of the base
    // class.
    auto *b = static_cast<t_object *>(baseNew(1));
    EXPECT_EQ(object_super_method(b, gensym("hello")), nullptr);
    object_this_method(b, gensym("hello"));
    // The single entry comes from object_this_method, which runs the object's own "hello"; the
    // super call before it left none.
    EXPECT_EQ(calls, (std::vector<std::string>{"base hello"}));
    object_free(b);
    object_free(x);
}

TEST_F(ClassExtras, ACopyGoesItsOwnWay) {
    t_class *c = plainClass("extras.original");
    class_addmethod(c, vortamax::HostMethod(baseOnly), "only", 0);
    // class_copy takes its source by name, so the original must be registered first.
    class_register(CLASS_NOBOX, c);
    ASSERT_EQ(
        class_copy(CLASS_NOBOX, gensym("extras.original"), CLASS_NOBOX, gensym("extras.copy")),
        MAX_ERR_NONE);
    t_class *copy = class_findbyname(CLASS_NOBOX, gensym("extras.copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, c);
    EXPECT_EQ(class_method(copy, gensym("only")), vortamax::HostMethod(baseOnly));
    class_addmethod(copy, vortamax::HostMethod(baseHello), "hello", 0);
    // The copy has its own method table: what is added to it does not show up in the original.
    EXPECT_EQ(class_method(c, gensym("hello")), nullptr);
    // The target name is already taken by the first copy, so a second one fails.
    EXPECT_NE(
        class_copy(CLASS_NOBOX, gensym("extras.original"), CLASS_NOBOX, gensym("extras.copy")),
        MAX_ERR_NONE);
}

TEST_F(ClassExtras, RegisteredNames) {
    t_class *c = plainClass("extras.registered");
    auto *a = static_cast<t_object *>(object_alloc(c));
    auto *b = static_cast<t_object *>(object_alloc(c));
    t_symbol *space = gensym("extras_names");
    // A free name is given back unchanged; for a taken one, as in the next call, another symbol is
    // made and returned.
    EXPECT_EQ(object_register_unique(space, gensym("one"), a), gensym("one"));
    t_symbol *other = object_register_unique(space, gensym("one"), b);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, gensym("one"));
    EXPECT_EQ(object_findregistered(space, other), b);

    long n = 0;
    t_symbol **names = nullptr;
    ASSERT_EQ(object_register_getnames(space, &n, &names), MAX_ERR_NONE);
    EXPECT_EQ(n, 2);
    sysmem_freeptr(names);

    t_hashtab *table = reg_object_namespace_lookup(space);
    ASSERT_NE(table, nullptr);
    // One symbol stands for both name space and name, and the split below must give back exactly
    // the two that `a` was registered under.
    t_symbol *single = reg_object_singlesymbyptr(a);
    t_symbol *ns = nullptr, *name = nullptr;
    ASSERT_EQ(reg_object_singlesym_split(single, &ns, &name), MAX_ERR_NONE);
    EXPECT_EQ(ns, space);
    EXPECT_EQ(name, gensym("one"));
    EXPECT_EQ(reg_object_singlesymbyptr(static_cast<t_object *>(nullptr)), nullptr);

    // A freed object leaves the table handed out.
    object_free(a);
    t_object *found = nullptr;
    EXPECT_NE(hashtab_lookup(table, gensym("one"), &found), MAX_ERR_NONE);
    // `b` is still alive, so its entry stays when that of `a` goes.
    EXPECT_EQ(hashtab_lookup(table, other, &found), MAX_ERR_NONE);
    object_free(b);
}

TEST_F(ClassExtras, WhatTheObexOwnsGoesWithItsObject) {
    t_class *c = plainClass("extras.owner");
    auto *x = static_cast<t_object *>(object_alloc(c));
    t_object *owned = static_cast<t_object *>(object_new(CLASS_NOBOX, gensym("atomarray"), 0, 0));
    t_object *borrowed =
        static_cast<t_object *>(object_new(CLASS_NOBOX, gensym("atomarray"), 0, 0));
    // OBJ_FLAG_OBJ hands the object over, to be freed with its holder; OBJ_FLAG_REF only keeps the
    // pointer.
    ASSERT_EQ(object_obex_storeflags(x, gensym("owned"), owned, OBJ_FLAG_OBJ), MAX_ERR_NONE);
    ASSERT_EQ(object_obex_storeflags(x, gensym("borrowed"), borrowed, OBJ_FLAG_REF), MAX_ERR_NONE);
    object_free(x);
    EXPECT_EQ(object_isnogood(owned), 1);
    EXPECT_EQ(object_isnogood(borrowed), 0);
    // Stored by reference, it outlived `x`, so the test has to free it.
    object_free(borrowed);
}

// Externals compiled with the platform's headers find an object's class before its messlist
// (ob_class); ours ask object_class.
TEST_F(ClassExtras, TheClassIsWhereTheOldMacroReadsIt) {
    t_class *c = plainClass("extras.oldmacro");
    auto *x = static_cast<t_object *>(object_alloc(c));
    // `o_messlist` points one entry past the start of its block; the entry at index -1 carries the
    // class pointer in its `m_sym` field.
    EXPECT_EQ(reinterpret_cast<t_class *>(x->o_messlist[-1].m_sym), c);
    EXPECT_EQ(ob_class(x), c);
    EXPECT_STREQ(ob_name(x), "extras.oldmacro");
    object_free(x);
}

TEST_F(ClassExtras, NoGoodIsWhatIsNoLiveObject) {
    t_class *c = plainClass("extras.nogood");
    auto *x = static_cast<t_object *>(object_alloc(c));
    // Readable memory that was never an object, to show that the check does more than test for
    // null.
    long notAnObject = 0;
    EXPECT_EQ(object_isnogood(x), 0);
    EXPECT_EQ(NOGOOD(x), 0);
    EXPECT_EQ(object_isnogood(nullptr), 1);
    EXPECT_EQ(object_isnogood(&notAnObject), 1);
    object_free(x);
    // The pointer now refers to freed memory, and the question must still be answered with 1.
    EXPECT_EQ(object_isnogood(x), 1);
}

} // namespace
