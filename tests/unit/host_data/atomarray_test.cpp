// Atom arrays: their atoms, copies for the caller, and running out of memory.
#include "host_data_support.h"
#include "vortamax/HostMethod.h"

namespace {

using AtomArray = HostDataTest;

// Copies the values out, so the result stays as it was when the array is later changed or freed.
std::vector<t_atom_long> longs_of(t_atomarray *x) {
    long ac = 0;
    t_atom *av = nullptr;
    atomarray_getatoms(x, &ac, &av);
    std::vector<t_atom_long> out;
    for (long i = 0; i < ac; ++i)
        out.push_back(atom_getlong(&av[i]));
    return out;
}

TEST_F(AtomArray, HoldsAppendsReplacesAndClearsItsAtoms) {
    t_atom in[] = {longAtom(1), longAtom(2)};
    t_atomarray *x = atomarray_new(2, in);
    EXPECT_EQ(atomarray_getsize(x), 2);
    t_atom three = longAtom(3);
    atomarray_appendatom(x, &three);
    EXPECT_EQ(longs_of(x), (std::vector<t_atom_long>{1, 2, 3}));

    // Appending its own atoms doubles it.
    long ac = 0;
    t_atom *av = nullptr;
    atomarray_getatoms(x, &ac, &av);
    // The source is the array's own storage, which may have to move as it grows from three atoms
    // to six; the old atoms must still be read correctly.
    atomarray_appendatoms(x, ac, av);
    EXPECT_EQ(longs_of(x), (std::vector<t_atom_long>{1, 2, 3, 1, 2, 3}));

    t_atom a{};
    // With six atoms the valid indexes are 0 to 5, so 5 is the last one and 6 and -1 lie just
    // outside.
    EXPECT_EQ(atomarray_getindex(x, 5, &a), MAX_ERR_NONE);
    EXPECT_EQ(atom_getlong(&a), 3);
    EXPECT_EQ(atomarray_getindex(x, 6, &a), MAX_ERR_GENERIC);
    EXPECT_EQ(atomarray_getindex(x, -1, &a), MAX_ERR_GENERIC);

    t_atom one = longAtom(9);
    // Replaces the whole content: the six atoms give way to this one, rather than the first being
    // overwritten.
    EXPECT_EQ(atomarray_setatoms(x, 1, &one), MAX_ERR_NONE);
    EXPECT_EQ(longs_of(x), (std::vector<t_atom_long>{9}));
    atomarray_clear(x);
    EXPECT_EQ(atomarray_getsize(x), 0);
    object_free(x);
}

TEST_F(AtomArray, CopyatomsHandsOutACopyTheCallerFrees) {
    t_atom in[] = {symAtom("a"), floatAtom(0.25)};
    t_atomarray *x = atomarray_new(2, in);
    long ac = 0;
    t_atom *copy = nullptr;
    ASSERT_EQ(atomarray_copyatoms(x, &ac, &copy), MAX_ERR_NONE);
    ASSERT_EQ(ac, 2);
    // Emptying the array before reading the copy shows that the copy has storage of its own.
    atomarray_clear(x);
    EXPECT_EQ(atom_getsym(&copy[0]), gensym("a")); // still readable: it is the caller's
    EXPECT_EQ(atom_getfloat(&copy[1]), 0.25);
    sysmem_freeptr(copy);

    // An empty array is no error: the call succeeds with a count of 0 and a null pointer, so there
    // is nothing to free.
    EXPECT_EQ(atomarray_copyatoms(x, &ac, &copy), MAX_ERR_NONE);
    EXPECT_EQ(ac, 0);
    EXPECT_EQ(copy, nullptr);
    object_free(x);
}

TEST_F(AtomArray, OutOfMemoryAnswersNothing) {
    // Makes the next allocation fail. The failure is spent by that one call, so the array below
    // can be made normally and the failure has to be armed again for the copy.
    maxhost_fail_allocation_after(1);
    EXPECT_EQ(atomarray_new(0, nullptr), nullptr);

    t_atom in[] = {longAtom(1)};
    t_atomarray *x = atomarray_new(1, in);
    maxhost_fail_allocation_after(1);
    // Both outputs start with something in them, so the checks below prove that the failing call
    // reset them.
    long ac = 7;
    t_atom *copy = in;
    EXPECT_EQ(atomarray_copyatoms(x, &ac, &copy), MAX_ERR_OUT_OF_MEM);
    EXPECT_EQ(ac, 0);
    EXPECT_EQ(copy, nullptr);
    object_free(x);
}

TEST_F(AtomArray, CopyatomsRefusesWhatIsNoAtomArray) {
    t_dictionary *d = dictionary_new();
    long ac = 0;
    t_atom *av = nullptr;
    // The cast passes a live object of the wrong class; the call has to check the class before it
    // reads the object as an atom array.
    EXPECT_EQ(atomarray_copyatoms(reinterpret_cast<t_atomarray *>(d), &ac, &av),
              MAX_ERR_INVALID_PTR);
    EXPECT_EQ(av, nullptr);
    object_free(d);
}

} // namespace

namespace {

// An array of two dictionaries, each holding "n": its position.
t_atomarray *array_of_dictionaries(long flags) {
    t_atom atoms[2];
    for (long i = 0; i < 2; ++i) {
        t_dictionary *d = dictionary_new();
        dictionary_appendlong(d, gensym("n"), i);
        atom_setobj(&atoms[i], d);
    }
    t_atomarray *x = atomarray_new(2, atoms);
    // With flags 0 the dictionaries stay the caller's to free; with ATOMARRAY_FLAG_FREECHILDREN
    // they go when the array does.
    atomarray_flags(x, flags);
    return x;
}

// Returns the array's own pointer, not a copy, and does not check the lookup, so the index must be
// within bounds.
t_dictionary *dictionary_at(t_atomarray *x, long index) {
    t_atom a{};
    atomarray_getindex(x, index, &a);
    return static_cast<t_dictionary *>(atom_getobj(&a));
}

t_atom_long n_of(t_dictionary *d) {
    // Stays -1 if "n" is missing, which cannot be mistaken for the positions 0 and 1 stored above.
    t_atom_long n = -1;
    dictionary_getlong(d, gensym("n"), &n);
    return n;
}

} // namespace

TEST_F(AtomArray, FreesTheObjectsOfItsAtomsOnlyWhenItOwnsThem) {
    t_atomarray *owning = array_of_dictionaries(ATOMARRAY_FLAG_FREECHILDREN);
    EXPECT_EQ(atomarray_getflags(owning), ATOMARRAY_FLAG_FREECHILDREN);
    // The array itself and its two dictionaries.
    EXPECT_EQ(live(), 3);
    object_free(owning);
    EXPECT_EQ(live(), 0);

    t_atomarray *sharing = array_of_dictionaries(0);
    // Fetched before the array is freed, as afterwards nothing else would lead to the
    // dictionaries.
    t_dictionary *first = dictionary_at(sharing, 0), *second = dictionary_at(sharing, 1);
    object_free(sharing);
    EXPECT_EQ(live(), 2); // still the caller's
    object_free(first);
    object_free(second);
}

TEST_F(AtomArray, SetsAndRemovesOneAtomInsideItsBounds) {
    t_atom in[] = {longAtom(1), longAtom(2), longAtom(3)};
    t_atomarray *x = atomarray_new(3, in);
    t_atom nine = longAtom(9);
    EXPECT_EQ(atomarray_setindex(x, 1, &nine), MAX_ERR_NONE);
    EXPECT_EQ(atomarray_setindex(x, 3, &nine), MAX_ERR_GENERIC);
    EXPECT_EQ(atomarray_setindex(x, -1, &nine), MAX_ERR_GENERIC);
    EXPECT_EQ(longs_of(x), (std::vector<t_atom_long>{1, 9, 3}));
    // The atoms behind the removed one move down, so {1, 9, 3} becomes {9, 3} and index 2 is then
    // past the end.
    atomarray_chuckindex(x, 0);
    atomarray_chuckindex(x, 2); // beyond the end: nothing
    atomarray_chuckindex(x, -1);
    EXPECT_EQ(longs_of(x), (std::vector<t_atom_long>{9, 3}));

    // funall sees every atom once, as they were when it began.
    struct Seen {
        t_atomarray *x;
        std::vector<t_atom_long> values;
    } seen{x, {}};
    atomarray_funall(x, vortamax::HostMethod(+[](t_atom *a, void *arg) {
                         auto *s = static_cast<Seen *>(arg);
                         s->values.push_back(atom_getlong(a));
                         // Empties the array during the first call; a walk over the live array
                         // would never reach the 3.
                         atomarray_clear(s->x);
                     }),
                     &seen);
    EXPECT_EQ(seen.values, (std::vector<t_atom_long>{9, 3}));
    object_free(x);
}

TEST_F(AtomArray, ADuplicateSharesTheObjectsAndACloneCopiesThem) {
    t_atomarray *x = array_of_dictionaries(ATOMARRAY_FLAG_FREECHILDREN);

    auto *duplicate = static_cast<t_atomarray *>(atomarray_duplicate(x));
    EXPECT_EQ(atomarray_getflags(duplicate), 0); // owning them too would free them twice
    // The same pointer in both arrays, so freeing the duplicate must leave the dictionary alive
    // for the clone made from x next.
    EXPECT_EQ(dictionary_at(duplicate, 1), dictionary_at(x, 1));
    object_free(duplicate);

    auto *clone = static_cast<t_atomarray *>(atomarray_clone(x));
    EXPECT_EQ(atomarray_getflags(clone), ATOMARRAY_FLAG_FREECHILDREN);
    EXPECT_NE(dictionary_at(clone, 1), dictionary_at(x, 1));
    // Changes the original after cloning: the clone must still answer 1, the position it was built
    // with.
    dictionary_appendlong(dictionary_at(x, 1), gensym("n"), 7);
    EXPECT_EQ(n_of(dictionary_at(clone, 1)), 1);
    object_free(x);
    EXPECT_EQ(n_of(dictionary_at(clone, 0)), 0); // its own, alive after the original's free
    object_free(clone);

    // An object of another kind cannot be copied: no clone rather than one that shares it.
    t_atom other;
    atom_setobj(&other, binbuf_new());
    // Made without the free flag, so freeing this array leaves the binbuf alive and the test frees
    // it at the end.
    t_atomarray *holding = atomarray_new(1, &other);
    EXPECT_EQ(atomarray_clone(holding), nullptr);
    const std::vector<std::string> said = allTexts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("an object of class binbuf cannot be cloned"), std::string::npos)
        << said[0];
    object_free(holding);
    binbuf_free(atom_getobj(&other));
}

TEST_F(AtomArray, ACloneOfADictionaryCopiesTheDictionariesItsArraysOwn) {
    t_dictionary *d = dictionary_new();
    dictionary_appendatomarray(d, gensym("list"),
                               obj(array_of_dictionaries(ATOMARRAY_FLAG_FREECHILDREN)));
    t_dictionary *copy = dictionary_clone(d);
    t_object *array = nullptr;
    ASSERT_EQ(dictionary_getatomarray(d, gensym("list"), &array), MAX_ERR_NONE);
    // The original's nested dictionary is changed from 0 to 5 and then freed along with d. Reading
    // 0 from the copy afterwards shows that the clone went all the way down, through the array to
    // the dictionaries in it.
    dictionary_appendlong(dictionary_at(reinterpret_cast<t_atomarray *>(array), 0), gensym("n"), 5);
    object_free(d);
    ASSERT_EQ(dictionary_getatomarray(copy, gensym("list"), &array), MAX_ERR_NONE);
    EXPECT_EQ(n_of(dictionary_at(reinterpret_cast<t_atomarray *>(array), 0)), 0);
    object_free(copy);
}
