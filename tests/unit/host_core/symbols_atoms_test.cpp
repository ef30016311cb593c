/*
 * Checks that gensym gives one pointer per text, and what an atom answers when read as another
 * type.
 */
#include "ext.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(Symbols, SameTextIsSamePointerForAnyLength) {
    std::string longText(100000, 'x');
    const char *texts[] = {"", "source", "g0", "G0", longText.c_str()};
    for (const char *t : texts) {
        t_symbol *s = gensym(t);
        // The copy lies at another address, so the pointers can match only through the text.
        std::string copy(t);
        EXPECT_EQ(s, gensym(copy.c_str()));
        EXPECT_STREQ(s->s_name, t);
    }
    EXPECT_NE(gensym("g0"), gensym("G0"));
    EXPECT_NE(gensym(""), gensym("null"));
}

TEST(Atoms, ConversionsBetweenTypes) {
    t_atom f, l, s;
    atom_setfloat(&f, -3.9);
    atom_setlong(&l, 7);
    atom_setsym(&s, gensym("12"));
    EXPECT_EQ(atom_getlong(&f), -3); // truncates
    EXPECT_DOUBLE_EQ(atom_getfloat(&l), 7.0);
    EXPECT_EQ(atom_getlong(&s), 0); // a symbol is no number
    EXPECT_EQ(atom_getfloat(&s), 0.);
    EXPECT_EQ(atom_getsym(&l), gensym("")); // a number is no symbol
    EXPECT_EQ(atom_getsym(&f), gensym(""));
    atom_setfloat(&f, 1e300);
    // Too large for a long, the value is clamped; a plain cast would be undefined.
    EXPECT_EQ(atom_getlong(&f), LONG_MAX);
}
