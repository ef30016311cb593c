// Atoms written and read by a format (atom_setformat, atom_getformat), atoms from other objects
// (atom_setobjval, atom_setattrval, atom_setbinbuf), and atomisstring.
#include "host_capture.h"

#include "ext_obex.h"
#include "ext_obex_util.h"
#include "ext_obstring.h"

#include <functional>
#include <string>

namespace {

using AtomFormat = HostCapture;

// Gives the atoms as one line of text, so a row can compare several atoms with one string. The
// null pointer and zero size leave the allocation to atom_gettext, so the text is copied into the
// string before its memory is freed. A failed conversion gives "<error>", which no row expects, so
// it shows up as a mismatch.
std::string textOf(long ac, t_atom *av) {
    char *text = nullptr;
    long size = 0;
    if (atom_gettext(ac, av, &size, &text, OBEX_UTIL_ATOM_GETTEXT_DEFAULT) != MAX_ERR_NONE)
        return "<error>";
    std::string out = text ? text : "";
    sysmem_freeptr(text);
    return out;
}

// Each row makes atoms by one format and says what they read as.
TEST_F(AtomFormat, EachTokenMakesItsAtoms) {
    t_atom_long longs[] = {4, 5, 6};
    double doubles[] = {0.5, 1.5};
    t_symbol *syms[] = {gensym("a"), gensym("b c")};
    unsigned char chars[] = {200, 7};
    t_atom one;
    atom_setsym(&one, gensym("held"));
    struct Row {
        const char *what;
        std::function<t_max_err(long *, t_atom **)> make;
        const char *text;
    };
    // The lambdas that capture by reference read the arrays and the atom above, so those must
    // outlive the loop that runs the rows.
    const Row rows[] = {
        {"scalars",
         [](long *ac, t_atom **av) {
             // The c token keeps only the low eight bits: 300 - 256 = 44. The arguments are
             // variadic and are not converted to what the token expects, so a long needs its L
             // suffix; f and d both receive a double.
             return atom_setformat(ac, av, "clfds", 300, 7L, 1.25, 2.5, gensym("word"));
         },
         "44 7 1.25 2.5 word"},
        {"spaces and commas are passed over",
         [](long *ac, t_atom **av) { return atom_setformat(ac, av, "l, l l", 1L, 2L, 3L); },
         "1 2 3"},
        {"arrays",
         [&](long *ac, t_atom **av) {
             // An upper-case token takes two arguments, a long count and then the array, so three
             // tokens use up six arguments here.
             return atom_setformat(ac, av, "LDS", 3L, longs, 2L, doubles, 2L, syms);
         },
         "4 5 6 0.5 1.5 a \"b c\""},
        {"a char array",
         [&](long *ac, t_atom **av) { return atom_setformat(ac, av, "C", 2L, chars); }, "200 7"},
        {"one atom", [&](long *ac, t_atom **av) { return atom_setformat(ac, av, "a", &one); },
         "held"},
        {"parsed text",
         [](long *ac, t_atom **av) { return atom_setformat(ac, av, "lp", 1L, "two 3.5 \"x y\""); },
         "1 two 3.5 \"x y\""},
    };
    // A zero count with a null pointer asks for a new array, which the caller then has to free,
    // once per row.
    for (const Row &row : rows) {
        long ac = 0;
        t_atom *av = nullptr;
        ASSERT_EQ(row.make(&ac, &av), MAX_ERR_NONE) << row.what;
        EXPECT_EQ(textOf(ac, av), row.text) << row.what;
        sysmem_freeptr(av);
    }
}

// On entry ac is the room in the caller's array, on return the number of atoms made. Two atoms fit
// in four places, so the pointer stays; three do not fit in one, so av is moved to a new array.
// Only that new array may be freed, as the others are on the stack.
TEST_F(AtomFormat, TheCallersArrayIsFilledWhenLargeEnough) {
    t_atom mine[4];
    t_atom *av = mine;
    long ac = 4;
    ASSERT_EQ(atom_setformat(&ac, &av, "ll", 1L, 2L), MAX_ERR_NONE);
    EXPECT_EQ(av, mine);
    EXPECT_EQ(ac, 2);
    t_atom small[1];
    av = small;
    ac = 1;
    ASSERT_EQ(atom_setformat(&ac, &av, "lll", 1L, 2L, 3L), MAX_ERR_NONE);
    EXPECT_NE(av, small);
    EXPECT_EQ(ac, 3);
    sysmem_freeptr(av);
}

// Each token takes the next atom and writes through the next pointer, so the type of every
// variable must match its token: l a long, f a float, s a symbol pointer.
TEST_F(AtomFormat, ReadingFillsTheVariablesInOrder) {
    long ac = 0;
    t_atom *av = nullptr;
    ASSERT_EQ(atom_setparse(&ac, &av, "3 2.5 word 9 8 7"), MAX_ERR_NONE);
    long n = 0;
    float f = 0;
    t_symbol *s = nullptr;
    t_atom_long rest[5] = {0, 0, 0, 0, 0};
    // L is offered five places but only 9, 8 and 7 remain after the first three tokens, so rest[3]
    // keeps the zero it began with.
    EXPECT_EQ(atom_getformat(ac, av, "lfsL", &n, &f, &s, 5L, rest), MAX_ERR_NONE);
    EXPECT_EQ(n, 3);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(s, gensym("word"));
    // The array takes the atoms left, up to its count.
    EXPECT_EQ(rest[0], 9);
    EXPECT_EQ(rest[2], 7);
    EXPECT_EQ(rest[3], 0);
    // Running out of atoms, and the tokens that write into nothing, are refused.
    long a = 0, b = 0, c = 0;
    // Only two of the six atoms are offered, so the third l finds none. The variables filled
    // before that point keep their new values: a is 3 even though the call fails.
    EXPECT_EQ(atom_getformat(2, av, "lll", &a, &b, &c), MAX_ERR_GENERIC);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(atom_getformat(ac, av, "p", &a), MAX_ERR_GENERIC);
    sysmem_freeptr(av);
}

TEST_F(AtomFormat, ValuesOfOtherObjects) {
    // A binbuf's atoms, semicolons among them.
    void *buf = binbuf_new();
    t_atom in[2];
    atom_setlong(in, 1);
    atom_setsym(in + 1, gensym("two"));
    binbuf_insert(buf, nullptr, 2, in);
    long ac = 0;
    t_atom *av = nullptr;
    // Two atoms went in and three come out, because the insertion closes the message with a
    // semicolon.
    ASSERT_EQ(atom_setbinbuf(&ac, &av, buf), MAX_ERR_NONE);
    EXPECT_EQ(textOf(ac, av), "1 two ;");
    sysmem_freeptr(av);
    freeobject(static_cast<t_object *>(buf));

    // No object to read from: refused, with no atoms.
    ac = 0;
    // The earlier array is already freed, so the pointer is cleared before it is handed over
    // again.
    av = nullptr;
    EXPECT_NE(atom_setobjval(&ac, &av, nullptr), MAX_ERR_NONE);
    EXPECT_NE(atom_setattrval(&ac, &av, gensym("x"), nullptr), MAX_ERR_NONE);
    EXPECT_EQ(ac, 0);
}

TEST_F(AtomFormat, OnlyAStringObjectIsAString) {
    t_object *str = reinterpret_cast<t_object *>(string_new("text"));
    t_object *other = static_cast<t_object *>(object_new(CLASS_NOBOX, gensym("atomarray"), 0, 0));
    t_atom a;
    atom_setobj(&a, str);
    EXPECT_EQ(atomisstring(&a), 1);
    atom_setobj(&a, other);
    EXPECT_EQ(atomisstring(&a), 0);
    // The symbol spells the same text as the string object did, which shows that the kind of atom
    // decides and not its content.
    atom_setsym(&a, gensym("text"));
    EXPECT_EQ(atomisstring(&a), 0);
    object_free(str);
    object_free(other);
}

} // namespace
