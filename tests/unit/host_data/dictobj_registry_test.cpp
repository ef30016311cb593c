// The registry of named dictionaries: names, references, and leaving the registry.
#include "host_data_support.h"

#include "ext_dictobj.h"

namespace {

using Registry = HostDataTest;

// The name goes in and comes out through the same pointer: a free name is kept, while a taken or
// missing one is overwritten with a fresh one. Callers must therefore read the name back instead
// of relying on the one they asked for.
TEST_F(Registry, RegistersUnderTheNameOrAFreshOne) {
    t_dictionary *a = dictionary_new();
    t_dictionary *b = dictionary_new();
    t_dictionary *c = dictionary_new();
    t_symbol *name = gensym("hostdata.shared");
    ASSERT_EQ(dictobj_register(a, &name), a);
    EXPECT_EQ(name, gensym("hostdata.shared"));

    struct Case {
        const char *what;
        t_dictionary *d;
        t_symbol *asked;
    };
    const Case cases[] = {
        {"taken by another", b, gensym("hostdata.shared")},
        {"no name", c, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        t_symbol *got = k.asked;
        ASSERT_EQ(dictobj_register(k.d, &got), k.d);
        ASSERT_NE(got, nullptr);
        EXPECT_NE(got, gensym("hostdata.shared"));
        EXPECT_NE(got->s_name[0], '\0');
        // The name written back and the one the registry looks up from the pointer must agree, or
        // the dictionary could not be found under the name its owner was told.
        EXPECT_EQ(dictobj_namefromptr(k.d), got);
    }
    EXPECT_NE(dictobj_namefromptr(b), dictobj_namefromptr(c));
    EXPECT_EQ(dictobj_namefromptr(a), gensym("hostdata.shared"));

    t_symbol *empty = gensym("");
    t_dictionary *e = dictionary_new();
    ASSERT_EQ(dictobj_register(e, &empty), e);
    EXPECT_NE(empty, gensym(""));

    for (t_dictionary *d : {a, b, c, e}) {
        object_free(d);        // the owner lets go; the registry still holds it
        dictobj_unregister(d); // and now it is gone
    }
}

// Counts references through one life: creation gives one and registering a second, object_free
// drops the owner's, and the lookup adds the finder's. Unregistering then leaves one, and
// dictobj_release brings it to none.
TEST_F(Registry, KeepsTheDictionaryUntilTheLastReferenceGoes) {
    t_dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("mode"), 2);
    t_symbol *name = nullptr;
    ASSERT_EQ(dictobj_register(d, &name), d);
    object_free(d); // the owner's reference
    EXPECT_EQ(live(), 1);

    t_dictionary *found = dictobj_findregistered_retain(name);
    ASSERT_EQ(found, d);
    EXPECT_EQ(dictobj_unregister(d), MAX_ERR_NONE);
    // The name stops answering as soon as the dictionary is unregistered, even though the object
    // itself is still alive.
    EXPECT_EQ(dictobj_findregistered_retain(name), nullptr);
    EXPECT_EQ(live(), 1); // the finder's reference keeps it
    t_atom_long v = 0;
    EXPECT_EQ(dictionary_getlong(found, gensym("mode"), &v), MAX_ERR_NONE);
    EXPECT_EQ(dictobj_release(found), MAX_ERR_NONE);
    EXPECT_EQ(live(), 0);
}

TEST_F(Registry, AFreedDictionaryLeavesTheRegistry) {
    t_dictionary *d = dictionary_new();
    t_symbol *name = gensym("hostdata.gone");
    dictobj_register(d, &name);
    object_free(d);
    object_free(d); // one release too many: the registry's reference goes as well
    // The last release has to take the name out too, or this lookup would return a pointer to
    // freed memory.
    EXPECT_EQ(dictobj_findregistered_retain(name), nullptr);

    // The name is free again.
    t_dictionary *e = dictionary_new();
    t_symbol *again = gensym("hostdata.gone");
    // If the old binding had stayed, e would be given a fresh name and the check below would fail.
    dictobj_register(e, &again);
    EXPECT_EQ(again, gensym("hostdata.gone"));
    dictobj_unregister(e);
    object_free(e);
}

TEST_F(Registry, RegisteringTwiceTakesOneReference) {
    t_dictionary *d = dictionary_new();
    t_symbol *name = nullptr;
    dictobj_register(d, &name);
    t_symbol *first = name;
    t_symbol *none = nullptr;
    // Asking again without a name gives the present name back and makes no new one.
    ASSERT_EQ(dictobj_register(d, &none), d);
    EXPECT_EQ(none, first);
    t_symbol *moved = gensym("hostdata.moved");
    // Asking with another free name moves the dictionary: the old name no longer finds it, so it
    // has one name at a time.
    ASSERT_EQ(dictobj_register(d, &moved), d);
    EXPECT_EQ(dictobj_findregistered_retain(first), nullptr);
    EXPECT_EQ(dictobj_namefromptr(d), gensym("hostdata.moved"));
    // One unregister and one free end three registrations. Had each taken a reference, the object
    // would survive and TearDown would report it.
    dictobj_unregister(d);
    object_free(d);
}

TEST_F(Registry, CloneIsADeepCopyOfItsOwn) {
    t_dictionary *d = dictionary_new();
    t_dictionary *nested = dictionary_new();
    dictionary_appendsym(nested, gensym("inner"), gensym("x"));
    t_atom two[] = {longAtom(1), longAtom(2)};
    dictionary_appendatoms(d, gensym("list"), 2, two);
    dictionary_appenddictionary(d, gensym("nested"), obj(nested));
    dictionary_appendobject(d, gensym("object"), obj(atomarray_new(0, nullptr)));
    t_symbol *name = nullptr;
    dictobj_register(d, &name);

    t_dictionary *copy = dictobj_findregistered_clone(name);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(keys_of(copy), keys_of(d));
    t_object *a = nullptr, *b = nullptr;
    dictionary_getdictionary(d, gensym("nested"), &a);
    dictionary_getdictionary(copy, gensym("nested"), &b);
    // Nested dictionaries are copied, not shared, so a change inside one copy cannot show in the
    // other.
    EXPECT_NE(a, b);
    EXPECT_EQ(keys_of(reinterpret_cast<t_dictionary *>(b)), (std::vector<std::string>{"inner"}));
    // The original goes first, while copy still holds its own entries. Anything freed twice or
    // left over by the pair would upset the count in TearDown.
    dictobj_unregister(d);
    object_free(d);
    object_free(copy); // the shared object goes with its last holder
    EXPECT_EQ(dictobj_findregistered_clone(gensym("hostdata.nothing")), nullptr);
}

} // namespace
