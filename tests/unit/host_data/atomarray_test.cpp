// Atom arrays: their atoms, copies for the caller, and running out of memory.
#include "host_data_support.h"

namespace {

using AtomArray = HostDataTest;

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
    atomarray_appendatoms(x, ac, av);
    EXPECT_EQ(longs_of(x), (std::vector<t_atom_long>{1, 2, 3, 1, 2, 3}));

    t_atom a{};
    EXPECT_EQ(atomarray_getindex(x, 5, &a), MAX_ERR_NONE);
    EXPECT_EQ(atom_getlong(&a), 3);
    EXPECT_EQ(atomarray_getindex(x, 6, &a), MAX_ERR_GENERIC);
    EXPECT_EQ(atomarray_getindex(x, -1, &a), MAX_ERR_GENERIC);

    t_atom one = longAtom(9);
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
    atomarray_clear(x);
    EXPECT_EQ(atom_getsym(&copy[0]), gensym("a")); // still readable: it is the caller's
    EXPECT_EQ(atom_getfloat(&copy[1]), 0.25);
    sysmem_freeptr(copy);

    EXPECT_EQ(atomarray_copyatoms(x, &ac, &copy), MAX_ERR_NONE);
    EXPECT_EQ(ac, 0);
    EXPECT_EQ(copy, nullptr);
    object_free(x);
}

TEST_F(AtomArray, OutOfMemoryAnswersNothing) {
    maxhost_fail_allocation_after(1);
    EXPECT_EQ(atomarray_new(0, nullptr), nullptr);

    t_atom in[] = {longAtom(1)};
    t_atomarray *x = atomarray_new(1, in);
    maxhost_fail_allocation_after(1);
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
    EXPECT_EQ(atomarray_copyatoms(reinterpret_cast<t_atomarray *>(d), &ac, &av),
              MAX_ERR_INVALID_PTR);
    EXPECT_EQ(av, nullptr);
    object_free(d);
}

} // namespace
