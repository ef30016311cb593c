// Dictionaries: key order, replacement in place, ownership of what they hold, reading entries.
#include "host_data_support.h"

namespace {

using Dictionary = HostDataTest;

// The replacement changes the value's type as well, from symbol to long, and alpha still stays
// second. An implementation that deleted and appended again would list it last.
TEST_F(Dictionary, KeepsKeysInOrderOfAppendingAndReplacesInPlace) {
    t_dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("zeta"), 1);
    dictionary_appendsym(d, gensym("alpha"), gensym("a"));
    dictionary_appendfloat(d, gensym("mid"), 0.5);
    ASSERT_EQ(dictionary_appendlong(d, gensym("alpha"), 7), MAX_ERR_NONE);

    EXPECT_EQ(keys_of(d), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    long n = 0;
    t_symbol **keys = nullptr;
    ASSERT_EQ(dictionary_getkeys_ordered(d, &n, &keys), MAX_ERR_NONE);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(keys[1]->s_name, "alpha");
    // The key array belongs to the caller and goes back through dictionary_freekeys; the symbols
    // it lists stay.
    dictionary_freekeys(d, n, keys);

    EXPECT_EQ(dictionary_getentrycount(d), 3);
    t_atom_long v = 0;
    EXPECT_EQ(dictionary_getlong(d, gensym("alpha"), &v), MAX_ERR_NONE);
    EXPECT_EQ(v, 7);
    object_free(d);
}

TEST_F(Dictionary, EmptyDictionaryListsNoKeys) {
    t_dictionary *d = dictionary_new();
    long n = -1;
    // Both outputs start as junk, n at -1 and keys non-null, so the checks prove that the call
    // writes them even when there is nothing to list.
    t_symbol **keys = reinterpret_cast<t_symbol **>(&n);
    EXPECT_EQ(dictionary_getkeys(d, &n, &keys), MAX_ERR_NONE);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(keys, nullptr);
    // Freeing an empty listing, a null array with a count of 0, has to be accepted, so callers
    // need no special case.
    dictionary_freekeys(d, n, keys);
    object_free(d);
}

TEST_F(Dictionary, FreesWhatItOwnsAndNotWhatAnAtomPointsAt) {
    t_dictionary *d = dictionary_new();
    t_dictionary *nested = dictionary_new();
    t_atom three[] = {longAtom(1), longAtom(2), longAtom(3)};
    dictionary_appendatoms(nested, gensym("list"), 3, three); // an owned atom array
    ASSERT_EQ(dictionary_appenddictionary(d, gensym("nested"), obj(nested)), MAX_ERR_NONE);
    ASSERT_EQ(dictionary_appendatomarray(d, gensym("array"), obj(atomarray_new(3, three))),
              MAX_ERR_NONE);
    ASSERT_EQ(dictionary_appendobject(d, gensym("object"), obj(dictionary_new())), MAX_ERR_NONE);
    t_atomarray *outside = atomarray_new(0, nullptr);
    t_atom ref = objAtom(outside);
    dictionary_appendatom(d, gensym("ref"), &ref);
    // The six are d, nested, the array behind "list", the array under "array", the dictionary
    // under "object", and outside. Freeing d takes the first five, the array inside nested
    // included.
    EXPECT_EQ(live(), 6);

    object_free(d);
    EXPECT_EQ(live(), 1); // only the array the atom pointed at
    object_free(outside);
}

TEST_F(Dictionary, ReplacingAnOwnedValueFreesTheOldOne) {
    t_dictionary *d = dictionary_new();
    t_atom two[] = {longAtom(1), longAtom(2)};
    dictionary_appendatoms(d, gensym("a"), 2, two);
    dictionary_appendatoms(d, gensym("b"), 2, two);
    // d and one atom array for each key. Putting a symbol under "a" frees that key's array and
    // adds no object, which leaves 2.
    EXPECT_EQ(live(), 3);
    dictionary_appendsym(d, gensym("a"), gensym("x"));
    EXPECT_EQ(live(), 2);
    EXPECT_EQ(keys_of(d), (std::vector<std::string>{"a", "b"}));

    // Appending the array an entry already owns under the same key changes nothing.
    t_object *b = nullptr;
    ASSERT_EQ(dictionary_getatomarray(d, gensym("b"), &b), MAX_ERR_NONE);
    // Freeing the old value before storing the new one would leave the entry pointing at freed
    // memory here, as both are the same array. Reading its size afterwards would bring that out.
    EXPECT_EQ(dictionary_appendatomarray(d, gensym("b"), b), MAX_ERR_NONE);
    EXPECT_EQ(atomarray_getsize(reinterpret_cast<t_atomarray *>(b)), 2);
    // Under another key it would be freed twice: refused.
    EXPECT_EQ(dictionary_appendatomarray(d, gensym("c"), b), MAX_ERR_DUPLICATE);
    object_free(d);
}

TEST_F(Dictionary, AnObjectFreedWithItsEntryIsOwnedByNoneAfterwards) {
    // A freed array's memory is soon another array's: a new one under any key is taken,
    // however the old entry went (replaced, deleted, cleared).
    t_dictionary *d = dictionary_new();
    // Three keys take turns, so the old entries go in different ways: round 4 replaces the array
    // round 1 put under k1, round 5 deletes k2, round 7 clears everything. An ownership record
    // that outlived its array would make a later array at the same address look like a duplicate,
    // and the append would fail.
    for (int round = 0; round < 50; ++round) {
        const std::string key = "k" + std::to_string(round % 3);
        t_atomarray *array = atomarray_new(0, nullptr);
        ASSERT_EQ(dictionary_appendatomarray(d, gensym(key.c_str()), obj(array)), MAX_ERR_NONE)
            << round;
        if (round % 5 == 0)
            dictionary_deleteentry(d, gensym(key.c_str()));
        // In round 0 the delete has just removed the only entry, so this also clears an empty
        // dictionary.
        if (round % 7 == 0)
            dictionary_clear(d);
    }
    object_free(d);
}

TEST_F(Dictionary, DeletingKeepsTheOrderOfWhatIsLeft) {
    // Deleting most keys (so that the emptied places are closed up on the way) and appending
    // again: every listing gives the keys left in order of appending.
    t_dictionary *d = dictionary_new();
    std::vector<std::string> left;
    for (int i = 0; i < 40; ++i)
        dictionary_appendlong(d, gensym(("k" + std::to_string(i)).c_str()), i);
    // Keys whose number leaves 3 when divided by 4 survive: k3, k7 and so on to k39, 10 of 40. The
    // other 30 are deleted while the loop is still walking, so later lookups run against a
    // dictionary that has already been closed up.
    for (int i = 0; i < 40; ++i) {
        if (i % 4 == 3) {
            left.push_back("k" + std::to_string(i));
            continue;
        }
        ASSERT_EQ(dictionary_deleteentry(d, gensym(("k" + std::to_string(i)).c_str())),
                  MAX_ERR_NONE)
            << i;
        // A second delete of the same key must find nothing, which shows that the lookup forgot
        // the key along with the entry.
        EXPECT_EQ(dictionary_deleteentry(d, gensym(("k" + std::to_string(i)).c_str())),
                  MAX_ERR_GENERIC)
            << i;
    }
    dictionary_appendlong(d, gensym("k0"), 100); // a deleted key comes back at the end
    left.push_back("k0");
    EXPECT_EQ(keys_of(d), left);
    EXPECT_EQ(dictionary_getentrycount(d), static_cast<t_atom_long>(left.size()));
    t_atom_long v = 0;
    // k7 has had six deleted keys before it, so reading 7 shows that the lookup still leads to the
    // right entry after the moves. k0 must give its new value 100, not the 0 it was first appended
    // with.
    EXPECT_EQ(dictionary_getlong(d, gensym("k7"), &v), MAX_ERR_NONE);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(dictionary_getlong(d, gensym("k0"), &v), MAX_ERR_NONE);
    EXPECT_EQ(v, 100);
    object_free(d);
}

TEST_F(Dictionary, GetatomGivesObjectEntriesAsObjectAtoms) {
    t_dictionary *d = dictionary_new();
    t_atom two[] = {symAtom("x"), floatAtom(2.5)};
    dictionary_appendatoms(d, gensym("list"), 2, two);
    t_dictionary *nested = dictionary_new();
    dictionary_appenddictionary(d, gensym("dict"), obj(nested));
    t_atomarray *held = atomarray_new(0, nullptr);
    // The dictionary owns held from here on, so the test frees only d.
    dictionary_appendobject(d, gensym("object"), obj(held));
    t_atom one = longAtom(4);
    dictionary_appendatoms(d, gensym("one"), 1, &one);

    struct Case {
        const char *key;
        short type;
        long isarray;
        long isdict;
    };
    const Case cases[] = {
        {"list", A_OBJ, 1, 0},
        {"dict", A_OBJ, 0, 1},
        {"object", A_OBJ, 1, 0}, // an atom array handed over as a plain object is still one
        {"one", A_LONG, 0, 0},   // a single atom is stored as that atom
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh atom for each case, so a type left by the case before cannot pass for this
        // one's.
        t_atom a{};
        ASSERT_EQ(dictionary_getatom(d, gensym(c.key), &a), MAX_ERR_NONE);
        EXPECT_EQ(a.a_type, c.type);
        EXPECT_EQ(atomisatomarray(&a), c.isarray);
        EXPECT_EQ(atomisdictionary(&a), c.isdict);
    }

    t_atom a{};
    dictionary_getatom(d, gensym("dict"), &a);
    EXPECT_EQ(a.a_w.w_obj, obj(nested));
    dictionary_getatom(d, gensym("list"), &a);
    long ac = 0;
    t_atom *av = nullptr;
    // The atom only points at the array, which d still owns. The copied atoms are a separate block
    // that the caller frees with sysmem_freeptr.
    ASSERT_EQ(atomarray_copyatoms(reinterpret_cast<t_atomarray *>(a.a_w.w_obj), &ac, &av),
              MAX_ERR_NONE);
    ASSERT_EQ(ac, 2);
    EXPECT_EQ(atom_getsym(&av[0]), gensym("x"));
    EXPECT_EQ(atom_getfloat(&av[1]), 2.5);
    sysmem_freeptr(av);

    EXPECT_EQ(dictionary_getatom(d, gensym("missing"), &a), MAX_ERR_GENERIC);
    object_free(d);
}

TEST_F(Dictionary, TypedGettersAnswerOnlyForTheirKind) {
    t_dictionary *d = dictionary_new();
    dictionary_appendfloat(d, gensym("f"), 2.75);
    dictionary_appendsym(d, gensym("s"), gensym("word"));
    t_atom two[] = {longAtom(1), longAtom(2)};
    dictionary_appendatoms(d, gensym("list"), 2, two);

    t_atom_long l = 0;
    // A float entry answers as a long by dropping its fraction: 2.75 gives 2, where rounding would
    // give 3.
    EXPECT_EQ(dictionary_getlong(d, gensym("f"), &l), MAX_ERR_NONE);
    EXPECT_EQ(l, 2);
    double f = 0;
    // Conversion stays among numbers: a symbol is not read as a float, nor a float as a symbol.
    EXPECT_EQ(dictionary_getfloat(d, gensym("s"), &f), MAX_ERR_GENERIC);
    t_symbol *s = nullptr;
    EXPECT_EQ(dictionary_getsym(d, gensym("f"), &s), MAX_ERR_GENERIC);
    EXPECT_EQ(dictionary_getsym(d, gensym("s"), &s), MAX_ERR_NONE);
    EXPECT_EQ(s, gensym("word"));
    t_object *o = nullptr;
    // A list is held as an atom array, which is an object but not a dictionary, so
    // dictionary_getdictionary refuses the entry that dictionary_getobject accepts below.
    EXPECT_EQ(dictionary_getdictionary(d, gensym("list"), &o), MAX_ERR_GENERIC);
    EXPECT_EQ(dictionary_getobject(d, gensym("s"), &o), MAX_ERR_GENERIC);
    EXPECT_EQ(dictionary_getobject(d, gensym("list"), &o), MAX_ERR_NONE);

    long ac = 0;
    t_atom *av = nullptr;
    // Unlike the block from atomarray_copyatoms, av is not freed by the caller, and the next call
    // simply overwrites it.
    ASSERT_EQ(dictionary_getatoms(d, gensym("list"), &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 2);
    EXPECT_EQ(atom_getlong(&av[1]), 2);
    // An entry that is a single atom reads as a list of one, so callers can treat both forms
    // alike.
    ASSERT_EQ(dictionary_getatoms(d, gensym("s"), &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 1);
    EXPECT_EQ(atom_getsym(av), gensym("word"));
    EXPECT_EQ(dictionary_hasentry(d, gensym("s")), 1);
    EXPECT_EQ(dictionary_hasentry(d, gensym("nope")), 0);
    object_free(d);
}

TEST_F(Dictionary, DeleteAndClearFreeEntriesAndKeepTheRestInOrder) {
    t_dictionary *d = dictionary_new();
    t_atom two[] = {longAtom(1), longAtom(2)};
    for (const char *k : {"a", "b", "c", "d"})
        dictionary_appendatoms(d, gensym(k), 2, two);
    // d and four arrays. Deleting "b" frees one and leaves 4; the failed second delete must not
    // free another.
    EXPECT_EQ(live(), 5);
    EXPECT_EQ(dictionary_deleteentry(d, gensym("b")), MAX_ERR_NONE);
    EXPECT_EQ(dictionary_deleteentry(d, gensym("b")), MAX_ERR_GENERIC);
    EXPECT_EQ(live(), 4);
    dictionary_appendlong(d, gensym("d"), 9); // found at its new position
    dictionary_appendlong(d, gensym("b"), 0); // a new key goes last
    EXPECT_EQ(keys_of(d), (std::vector<std::string>{"a", "c", "d", "b"}));
    t_atom_long v = 0;
    dictionary_getlong(d, gensym("d"), &v);
    EXPECT_EQ(v, 9);

    EXPECT_EQ(dictionary_clear(d), MAX_ERR_NONE);
    EXPECT_EQ(dictionary_getentrycount(d), 0);
    // Clearing frees the arrays of "a" and "c" but not d itself, which stays usable and still has
    // to be freed.
    EXPECT_EQ(live(), 1);
    object_free(d);
}

TEST_F(Dictionary, RefusesToHoldItself) {
    t_dictionary *a = dictionary_new();
    t_dictionary *b = dictionary_new();
    EXPECT_EQ(dictionary_appenddictionary(a, gensym("self"), obj(a)), MAX_ERR_INVALID_PTR);
    ASSERT_EQ(dictionary_appenddictionary(a, gensym("b"), obj(b)), MAX_ERR_NONE);
    // The check looks into nested dictionaries: a already holds b, so b taking a would close a
    // ring in which each owns the other, and freeing one would lead back to itself. Handing a over
    // as a plain object does not get round it.
    EXPECT_EQ(dictionary_appenddictionary(b, gensym("a"), obj(a)), MAX_ERR_INVALID_PTR);
    EXPECT_EQ(dictionary_appendobject(b, gensym("a"), obj(a)), MAX_ERR_INVALID_PTR);
    t_atomarray *array = atomarray_new(0, nullptr);
    // Each typed append also checks the kind of object: an array is no dictionary, and a
    // dictionary is no atom array.
    EXPECT_EQ(dictionary_appenddictionary(a, gensym("x"), obj(array)), MAX_ERR_INVALID_PTR);
    EXPECT_EQ(dictionary_appendatomarray(a, gensym("x"), obj(b)), MAX_ERR_INVALID_PTR);
    // A refused append leaves ownership with the caller, so array is freed here, while b was
    // accepted and goes with a.
    object_free(array);
    object_free(a);
}

TEST_F(Dictionary, RunningOutOfMemoryIsAnsweredAndLosesNothingElse) {
    // Makes the very next allocation fail. The setting wears off once it has struck, as the
    // dictionary_new further down succeeds without a reset.
    maxhost_fail_allocation_after(1);
    EXPECT_EQ(dictionary_new(), nullptr);
    // A dictionary that failed halfway must leave no object behind.
    EXPECT_EQ(live(), 0);

    t_dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("kept"), 1);
    t_atom two[] = {longAtom(1), longAtom(2)};
    maxhost_fail_allocation_after(1); // the atom array
    EXPECT_EQ(dictionary_appendatoms(d, gensym("list"), 2, two), MAX_ERR_OUT_OF_MEM);
    // The key is not entered when its value cannot be made, so no entry without a value shows up
    // in the listing.
    EXPECT_EQ(keys_of(d), (std::vector<std::string>{"kept"}));

    maxhost_fail_allocation_after(1); // the key array
    // Starts at 5 so that the 0 below can only come from the failing call; a caller looping over n
    // then touches no key.
    long n = 5;
    t_symbol **keys = nullptr;
    EXPECT_EQ(dictionary_getkeys(d, &n, &keys), MAX_ERR_OUT_OF_MEM);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(keys, nullptr);
    object_free(d);
}

} // namespace
