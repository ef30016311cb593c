// Atoms as text (atom_gettext), text as atoms (atom_setparse), and atoms to and from C arrays.
#include "host_data_support.h"

#include "ext_obex.h"
#include "ext_obex_util.h"

#include <string>

namespace {

using AtomText = HostDataTest;

// Starting from a size of 0 and a null pointer makes the call allocate the text, which is freed
// here after it is copied into the string. A failed call gives "<refused>", which no row of the
// table expects.
std::string textOf(std::vector<t_atom> atoms, long flags, long precision = -1) {
    long size = 0;
    char *text = nullptr;
    if (atom_gettext_precision(static_cast<long>(atoms.size()), atoms.data(), &size, &text, flags,
                               precision) != MAX_ERR_NONE)
        return "<refused>";
    std::string out = text;
    // The size answered counts the terminating zero, so "0.33" has a size of 5.
    EXPECT_EQ(size, static_cast<long>(out.size()) + 1);
    sysmem_freeptr(text);
    return out;
}

TEST_F(AtomText, TextOfAtomsFollowsTheFlags) {
    struct Case {
        std::vector<t_atom> atoms;
        long flags, precision;
        const char *expected;
    };
    // By default a whole float keeps its point ("2."), so it can be told from a long, and a symbol
    // that holds a space or is empty gets quotes. The third row's flag drops the quotes, while the
    // fourth puts them on a plain word and sets a comma between atoms. A precision of 2 turns a
    // third into "0.33".
    const Case cases[] = {
        {{longAtom(3), floatAtom(2.), floatAtom(0.25), symAtom("a")}, 0, -1, "3 2. 0.25 a"},
        {{symAtom("two words"), symAtom("")}, 0, -1, "\"two words\" \"\""},
        {{symAtom("two words")}, OBEX_UTIL_ATOM_GETTEXT_SYM_NO_QUOTE, -1, "two words"},
        {{symAtom("a"), longAtom(1)},
         OBEX_UTIL_ATOM_GETTEXT_SYM_FORCE_QUOTE | OBEX_UTIL_ATOM_GETTEXT_COMMA_DELIM,
         -1,
         "\"a\", 1"},
        {{floatAtom(1.5)}, OBEX_UTIL_ATOM_GETTEXT_FORCE_ZEROS, -1, "1.500000"},
        {{floatAtom(1.0 / 3)}, 0, 2, "0.33"},
        {{symAtom("say \"hi\"")}, 0, -1, "\"say \\\"hi\\\"\""},
        {{}, 0, -1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.atoms, c.flags, c.precision), c.expected);
}

// A buffer of the caller's that is large enough is written; a small one is left alone and a
// new block answered.
TEST_F(AtomText, TheCallersBufferIsUsedOnlyWhenLargeEnough) {
    t_atom a = symAtom("hello");
    // "hello" needs 6 bytes with its zero, so it fits in these 8.
    char buffer[8] = "xxxxxxx";
    char *text = buffer;
    long size = sizeof buffer;
    ASSERT_EQ(atom_gettext(1, &a, &size, &text, 0), MAX_ERR_NONE);
    EXPECT_EQ(text, buffer);
    EXPECT_STREQ(buffer, "hello");
    // Four bytes are too few for the 6 needed. The x's show afterwards whether a partial text was
    // written.
    char small[4] = "xxx";
    text = small;
    size = sizeof small;
    ASSERT_EQ(atom_gettext(1, &a, &size, &text, 0), MAX_ERR_NONE);
    EXPECT_NE(text, small);
    EXPECT_STREQ(text, "hello");
    EXPECT_STREQ(small, "xxx");
    // This block came from the call, so it is freed. The first text was the stack buffer and must
    // not be.
    sysmem_freeptr(text);
}

TEST_F(AtomText, ParsedTextFillsTheCallersArrayOrANewOne) {
    t_atom own[3];
    t_atom *av = own;
    // On the way in ac is the room in the array, on the way out the number of atoms parsed. Three
    // atoms in three places still fit.
    long ac = 3;
    ASSERT_EQ(atom_setparse(&ac, &av, "foo 1 2.5"), MAX_ERR_NONE);
    EXPECT_EQ(av, own);
    EXPECT_EQ(ac, 3);
    EXPECT_EQ(own[2].a_type, A_FLOAT);
    // ac is still 3 and av still points to own, but the text holds four atoms, the quoted pair
    // being one. The call therefore answers a new block, which the test frees.
    ASSERT_EQ(atom_setparse(&ac, &av, "a b c \"d e\""), MAX_ERR_NONE);
    EXPECT_NE(av, own);
    ASSERT_EQ(ac, 4);
    EXPECT_EQ(atom_getsym(&av[3]), gensym("d e"));
    sysmem_freeptr(av);
}

// Only the first min(ac, count) values move, whichever way.
TEST_F(AtomText, ArraysCopyTheShorterCount) {
    t_atom atoms[3] = {longAtom(1), floatAtom(2.5), symAtom("x")};
    // The nines mark the places that must not be written: three atoms fill the first three longs,
    // and longs[3] keeps its 9.
    t_atom_long longs[5] = {9, 9, 9, 9, 9};
    ASSERT_EQ(atom_getlong_array(3, atoms, 5, longs), MAX_ERR_NONE);
    EXPECT_EQ(longs[0], 1);
    // 2.5 loses its fraction as a long, and the symbol in the next place reads as 0.
    EXPECT_EQ(longs[1], 2);
    EXPECT_EQ(longs[2], 0);
    EXPECT_EQ(longs[3], 9);
    double doubles[2] = {0, 0};
    ASSERT_EQ(atom_getdouble_array(3, atoms, 2, doubles), MAX_ERR_NONE);
    EXPECT_EQ(doubles[1], 2.5);
    t_symbol *syms[2] = {gensym("p"), gensym("q")};
    // One atom against two symbols: just atoms[0] becomes "p", and atoms[1] keeps its float.
    ASSERT_EQ(atom_setsym_array(1, atoms, 2, syms), MAX_ERR_NONE);
    EXPECT_EQ(atom_getsym(&atoms[0]), gensym("p"));
    EXPECT_EQ(atoms[1].a_type, A_FLOAT);
    EXPECT_NE(atom_getlong_array(2, nullptr, 2, longs), MAX_ERR_NONE);
    t_atom_long start = 7;
    EXPECT_NE(atom_arg_getlong(&start, 2, 3, atoms), MAX_ERR_NONE); // a symbol: the default stays
    EXPECT_EQ(start, 7);
}

} // namespace
