// Box texts of patch files read as Max reads them: separators, quotes and escapes.
#include "text/box_text_atoms.h"

#include <gtest/gtest.h>

#include "session/host_output.h"
#include "text/atom_text.h"

using namespace maxhost_tool;

// Reads each text into atoms and writes them back as one line. Commas and semicolons become atoms
// of their own even without spaces around them, and the quotes in the expected text show which
// atoms stayed symbols: "3" in quotes and an escaped 5 are not numbers.
TEST(BoxTextAtoms, SplitsAtSpacesCommasAndSemicolons) {
    const struct {
        const char *text;
        const char *atoms; // as output lines write them
    } cases[] = {
        {"rename 3 7", "rename 3 7"},
        {"set 1, bang", "set 1 , bang"},
        {";\rlumo-rules rename 6 60", "; lumo-rules rename 6 60"},
        {"a;b,c", "a ; b , c"},
        {"  spaced\tout  ", "spaced out"},
        {"2.5 -3 1e3 x1", "2.5 -3 1000. x1"},
        {"\"two words\" \"3\"", "\"two words\" \"3\""},
        {"\\, \\; \\5 a\\ b", ", ; \"5\" \"a b\""},
        {"$1 $2", "$1 $2"},
        {"", ""},
    };
    for (const auto &c : cases) {
        std::vector<t_atom> atoms;
        std::string error;
        // The assertion stops at the first text refused, since its atoms would mean nothing.
        ASSERT_TRUE(boxTextAtoms(c.text, atoms, error)) << c.text << ": " << error;
        EXPECT_EQ(formatAtoms(static_cast<long>(atoms.size()), atoms.data(), objectLabel), c.atoms)
            << c.text;
    }
}

// Columns count from 1: in the first text the quote is the fifth character. The number errors
// repeat the word as it was written.
TEST(BoxTextAtoms, RefusesAnUnclosedQuoteAndNumbersOutOfRange) {
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"say \"unclosed", "unclosed quote at column 5"},
        {"n 99999999999999999999", "integer outside the 64-bit range: 99999999999999999999"},
        {"f 1e999", "float outside the range of a double: 1e999"},
    };
    for (const auto &c : cases) {
        std::vector<t_atom> atoms;
        std::string error;
        EXPECT_FALSE(boxTextAtoms(c.text, atoms, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
