// Atoms rendered as text, trailing-zero removal and integer text.
#include "test_atoms.h"

#include "vortamax/AtomText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds tables of atoms, strings and integers to the text helpers and compares each result with an
// exact string. The atom tables go through a helper whose output string starts non-empty, so a
// call that appended to it or left it untouched would fail. That helper passes a null pointer for
// an empty list, which must give empty text.
std::string textOf(std::vector<t_atom> atoms) {
    std::string text = "previous content";
    vortamax::atomarray2string(atoms.size(), atoms.empty() ? nullptr : atoms.data(), text);
    return text;
}

TEST(AtomText, RendersEachAtomFollowedByOneSpace) {
    // Gives the object atom a real address to hold. Such an atom is dropped together with its
    // space, so the last case reads "3 foo " with a single space between.
    int dummy = 0;
    const struct {
        std::vector<t_atom> atoms;
        const char *text;
    } cases[] = {
        {{}, ""},
        {{longAtom(5)}, "5 "},
        {{longAtom(-12)}, "-12 "},
        {{floatAtom(-2.5)}, "-2.5 "},
        {{floatAtom(2.0)}, "2. "},
        {{floatAtom(0.0)}, "0. "},
        {{floatAtom(0.1)}, "0.1 "},
        {{floatAtom(1234567.89)}, "1234567.875 "},
        {{floatAtom(1e30)}, "1000000015047466219876688855040. "},
        {{symAtom("")}, " "},
        {{longAtom(3), floatAtom(2.5), symAtom("foo")}, "3 2.5 foo "},
        {{longAtom(3), objAtom(&dummy), symAtom("foo")}, "3 foo "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textOf(c.atoms), c.text);
}

TEST(AtomText, NullAtomsGiveEmptyTextWhateverTheCount) {
    std::string text = "previous content";
    vortamax::atomarray2string(3, nullptr, text);
    EXPECT_EQ(text, "");
}

TEST(AtomText, RemoveTrailingZeros) {
    // Zeros go from the end with or without a decimal point, and the point itself stays: "100"
    // becomes "1" and "2.000000" becomes "2.".
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"100", "1"},       {"1.5", "1.5"},     {"", ""},          {"000", ""},
        {"2.000000", "2."}, {"0.000000", "0."}, {"10.50", "10.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vortamax::removeTrailingZeros(c.in), c.out) << c.in;
    EXPECT_EQ(vortamax::removeTrailingZeros(nullptr), "");
}

TEST(AtomText, Long2String) {
    EXPECT_EQ(vortamax::long2string(-42), "-42");
    EXPECT_EQ(vortamax::long2string(0), "0");
    EXPECT_EQ(vortamax::long2string(1234567), "1234567");
    // The lowest 64-bit value is written as a subtraction because its digits without the sign do
    // not fit a signed long literal.
    EXPECT_EQ(vortamax::long2string(-9223372036854775807L - 1), "-9223372036854775808");
}

} // namespace
