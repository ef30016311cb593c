/*
 * Pins down the edge cases of String and StringArray: how numbers become text, what a failed
 * search returns, where pieces are cut, and how edits and ordering treat single bytes. Most tests
 * run a table of inputs and expected texts, with a trace naming the failing row. Positions count
 * from zero, and -1 stands for not found. The piece methods follow the same token rules as the
 * searches, so an absent or empty token gives an empty piece.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "vortadsp/String.h"
#include "vortadsp/StringArray.h"

using vortadsp::String;
using vortadsp::StringArray;

// LONG_MIN is the hard case: its positive counterpart doesn't fit in a long, so a conversion can't
// simply negate it first. The two longest literals presuppose a 64-bit long.
TEST(vortadspString, DecimalTextOfIntegers) {
    const struct {
        long value;
        const char *text;
    } cases[] = {
        {0L, "0"},
        {7L, "7"},
        {-42L, "-42"},
        {1000L, "1000"},
        {LONG_MAX, "9223372036854775807"},
        {LONG_MIN, "-9223372036854775808"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(String(c.value).Str(), c.text);
    }
}

TEST(vortadspString, ConstructionAndAccess) {
    EXPECT_TRUE(String().IsEmpty());
    // An empty string still has to hand out readable, terminated text.
    EXPECT_STREQ(String().C_Str(), "");
    EXPECT_EQ(String('x').Str(), "x");
    const String abc("abc");
    EXPECT_FALSE(abc.IsEmpty());
    EXPECT_EQ(abc[1], 'b');

    String copy(abc);
    copy.Append("d");
    EXPECT_EQ(abc.Str(), "abc") << "copies are independent";

    String self("ab");
    // Self-assignment must not release or clear the text before it has been copied.
    self = self;
    EXPECT_EQ(self.Str(), "ab");
}

TEST(vortadspString, JoiningLeavesOperandsAndAppendingDoublesItself) {
    const String a("ab");
    EXPECT_EQ((a + String("cd")).Str(), "abcd");
    EXPECT_EQ((a + "cd").Str(), "abcd");
    EXPECT_EQ((a + 'c').Str(), "abc");
    EXPECT_EQ(a.Str(), "ab");

    String s("xy");
    // Argument and target are the same object, so the old two characters must still be readable
    // while the text grows from "xy" to "xyxy".
    s.Append(s);
    EXPECT_EQ(s.Str(), "xyxy");
    // Append returns the string itself, which lets calls be chained.
    s.Append('z').Append("!");
    EXPECT_EQ(s.Str(), "xyxyz!");
}

// An empty or null token is found nowhere, even in an empty text, unlike std::string::find, which
// finds an empty token at 0. With case ignored, "bc" matches "aBcAbC" at 1 and 4, so the first and
// last positions differ.
TEST(vortadspString, Searches) {
    const struct {
        const char *text;
        const char *token;
        bool ignoreCase;
        long first;
        long last;
    } cases[] = {
        {"abc", "b", false, 1, 1},   {"abc", "B", true, 1, 1},
        {"abc", "B", false, -1, -1}, {"aBcAbC", "bc", true, 1, 4},
        {"abc", "", false, -1, -1},  {"abc", nullptr, false, -1, -1},
        {"", "a", false, -1, -1},    {"", "", false, -1, -1},
        {"aaaa", "aa", false, 0, 2}, // overlapping: the last position where it matches
        {"a/b/c", "/", false, 1, 3}, {"abc", "abcd", false, -1, -1},
    };
    for (const auto &c : cases) {
        // A null token needs a substitute here, because joining a null pointer to a std::string is
        // undefined.
        SCOPED_TRACE(std::string(c.text) + " / " + (c.token != nullptr ? c.token : "(null)"));
        const String text(c.text);
        EXPECT_EQ(text.IndexOfFirstOccurence(c.token, c.ignoreCase), c.first);
        EXPECT_EQ(text.IndexOfLastOccurence(c.token, c.ignoreCase), c.last);
    }

    EXPECT_EQ(String("a/b/c").IndexOfLastOccurence('/', false), 3);
    EXPECT_EQ(String("abc").IndexOfLastOccurence('z', false), -1);
    EXPECT_EQ(String("aBc").IndexOfLastOccurence('b', true), 1);
    EXPECT_EQ(String("aBc").IndexOfLastOccurence('b', false), -1);
}

// An empty string has no first or last character, so even the terminating zero must not count as
// one.
TEST(vortadspString, FirstAndLastCharacter) {
    EXPECT_TRUE(String("/a").StartsWith('/'));
    EXPECT_FALSE(String("a/").StartsWith('/'));
    EXPECT_TRUE(String("a/").EndsWith('/'));
    EXPECT_FALSE(String().StartsWith('\0'));
    EXPECT_FALSE(String().EndsWith('\0'));
}

// The token's position decides the cut, and includeToken moves it by the token's length. In
// "a/b/c" the last "/" is at 3: the tail starts at 4 ("c") or, with the token, at 3 ("/c"); the
// head ends before 3 ("a/b") or before 4 ("a/b/").
TEST(vortadspString, Pieces) {
    enum Piece { FromFirst, FromLast, UpToFirst, UpToLast };
    const struct {
        Piece piece;
        const char *text;
        const char *token;
        bool includeToken;
        bool ignoreCase;
        const char *expected;
    } cases[] = {
        {FromLast, "a/b/c", "/", false, false, "c"},
        {FromLast, "a/b/c", "/", true, false, "/c"},
        {FromFirst, "a/b/c", "/", false, false, "b/c"},
        {FromFirst, "a/b/c", "/", true, false, "/b/c"},
        {UpToLast, "a/b/c", "/", false, false, "a/b"},
        {UpToLast, "a/b/c", "/", true, false, "a/b/"},
        {UpToFirst, "a/b/c", "/", false, false, "a"},
        {UpToFirst, "a/b/c", "/", true, false, "a/"},
        // an absent token gives the empty text, not the whole text
        {UpToFirst, "a/b/c", ":", true, false, ""},
        {UpToLast, "a/b/c", ":", false, false, ""},
        {FromFirst, "a/b/c", ":", false, false, ""},
        {FromLast, "a/b/c", ":", true, false, ""},
        {FromFirst, "a/b/c", "", true, false, ""},
        // a token at the very start or end
        {UpToFirst, "/abc", "/", false, false, ""},
        {FromLast, "abc/", "/", false, false, ""},
        // case folding only decides where; the result keeps its case
        {FromFirst, "PathXName", "x", false, true, "Name"},
        {UpToLast, "aXbXc", "x", true, true, "aXbX"},
        {FromFirst, "PathXName", "x", false, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.token + " / piece " + std::to_string(c.piece));
        const String text(c.text);
        String result;
        switch (c.piece) {
        case FromFirst:
            result = text.FromFirstOccurrenceOf(c.token, c.includeToken, c.ignoreCase);
            break;
        case FromLast:
            result = text.FromLastOccurrenceOf(c.token, c.includeToken, c.ignoreCase);
            break;
        case UpToFirst:
            result = text.UpToFirstOccurrenceOf(c.token, c.includeToken, c.ignoreCase);
            break;
        case UpToLast:
            // The token is passed as a String here and as plain characters in the other three
            // calls, so both kinds of argument are used.
            result = text.UpToLastOccurrenceOf(String(c.token), c.includeToken, c.ignoreCase);
            break;
        }
        EXPECT_EQ(result.Str(), c.expected);
    }
}

// The second argument is an end position, not a length: (1, 1) gives nothing where a length of one
// would give "b". An end past the text is cut back to its size, and a start at or beyond the end
// gives an empty string.
TEST(vortadspString, SubString) {
    const String abc("abc");
    EXPECT_EQ(abc.SubString(2, 1).Str(), "");
    EXPECT_EQ(abc.SubString(1, 1).Str(), "");
    EXPECT_EQ(abc.SubString(5).Str(), "");
    EXPECT_EQ(abc.SubString(3).Str(), "");
    EXPECT_EQ(abc.SubString(1, 99).Str(), "bc");
    EXPECT_EQ(abc.SubString(0, 2).Str(), "ab");
    EXPECT_EQ(abc.SubString(1).Str(), "bc");
}

// Replacing goes through the text once and resumes after the inserted part. Thus "aaa" with "a" to
// "aa" stops at six letters, and "aabb" with "ab" to "b" stays "abb" although "ab" occurs in it
// again. Removing more characters than exist empties the text. Bytes above 0x7f are neither
// lowered nor treated as blanks.
TEST(vortadspString, InPlaceEdits) {
    const struct {
        const char *name;
        // Lambdas without captures convert to this plain function pointer, so each row can carry
        // its own edit.
        void (*edit)(String &);
        const char *text;
        const char *expected;
    } cases[] = {
        {"lower case", [](String &s) { s.MakeLowerCase(); }, "AbC-\xC4Z", "abc-\xC4z"},
        {"first 2", [](String &s) { s.RemoveFirstCharacters(2); }, "abc", "c"},
        {"first 10", [](String &s) { s.RemoveFirstCharacters(10); }, "abc", ""},
        {"last 1", [](String &s) { s.RemoveLastCharacters(1); }, "abc", "ab"},
        {"last 10", [](String &s) { s.RemoveLastCharacters(10); }, "abc", ""},
        {"replace grows", [](String &s) { s.Replace("a", "aa"); }, "aaa", "aaaaaa"},
        {"replace shrinks", [](String &s) { s.Replace("ab", "b"); }, "aabb", "abb"},
        {"replace escaped blank", [](String &s) { s.Replace("\\ ", " "); }, "my\\ file\\ x",
         "my file x"},
        {"replace empty token", [](String &s) { s.Replace("", "x"); }, "abc", "abc"},
        {"replace null token", [](String &s) { s.Replace(nullptr, "x"); }, "abc", "abc"},
        {"replace by null", [](String &s) { s.Replace("a", nullptr); }, "abc", "abc"},
        {"remove all", [](String &s) { s.RemoveAllOccurence("0x"); }, "0xff0x00", "ff00"},
        {"leading", [](String &s) { s.RemoveLeadingSpaces(); }, " \t\n\v\f\rx ", "x "},
        {"trailing", [](String &s) { s.RemoveTrailingSpaces(); }, " x \t\n\v\f\r", " x"},
        {"both", [](String &s) { s.RemoveLeadingAndTrailingSpaces(); }, " x ", "x"},
        {"blanks only", [](String &s) { s.RemoveLeadingAndTrailingSpaces(); }, " \t \t", ""},
        {"inner blanks stay", [](String &s) { s.RemoveLeadingAndTrailingSpaces(); }, "  a b  ",
         "a b"},
        {"no-break space is not white", [](String &s) { s.RemoveLeadingAndTrailingSpaces(); },
         "\xA0x\xA0", "\xA0x\xA0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        String text(c.text);
        c.edit(text);
        EXPECT_EQ(text.Str(), c.expected);
    }
}

TEST(vortadspString, Comparisons) {
    EXPECT_TRUE(String("abc") == "abc");
    EXPECT_FALSE(String("abc") == "ab");
    EXPECT_TRUE(String() == "");
    EXPECT_FALSE(String("abc") != String("abc"));
    EXPECT_TRUE(String("abc") != String("abd"));

    // A text that is the beginning of a longer one sorts before it, and equal texts are not less
    // than each other; sorted containers rely on this.
    EXPECT_TRUE(String("ab") < String("abc"));
    EXPECT_FALSE(String("abc") < String("ab"));
    EXPECT_TRUE(String("abc") < String("abd"));
    EXPECT_FALSE(String("abc") < String("abc"));
    EXPECT_TRUE(String("") < String("a"));
    // bytes are unsigned: a byte above 0x7f sorts after every ASCII byte
    EXPECT_TRUE(String("z") < String("\xE9"));
    EXPECT_TRUE(String("B") < String("a")) << "no case folding in the order";
}

// The first digit is the high one: 'A' and '9' give 10 * 16 + 9 = 169. An invalid digit in either
// place gives -1, which no valid pair can produce, since those range from 0 to 255.
TEST(vortadspString, HexaToInt) {
    EXPECT_EQ(String::HexaToInt('f', 'F'), 255);
    EXPECT_EQ(String::HexaToInt('0', '0'), 0);
    EXPECT_EQ(String::HexaToInt('A', '9'), 169);
    EXPECT_EQ(String::HexaToInt('7', 'f'), 127);
    EXPECT_EQ(String::HexaToInt('g', '0'), -1);
    EXPECT_EQ(String::HexaToInt('0', 'G'), -1);
    EXPECT_EQ(String::HexaToInt(' ', '1'), -1);
}

// Follows one array through the same size, growth and shrinking, because each step must keep what
// the previous one left: three texts, then two empty ones behind them, then just "a".
TEST(vortadspStringArray, ResizeKeepsOrAppendsEmptyStrings) {
    StringArray array;
    EXPECT_EQ(array.Size(), 0UL);
    array.Resize(3);
    array[0] = "a";
    array[1] = "b";
    array[2] = "c";

    array.Resize(3);
    ASSERT_EQ(array.Size(), 3UL);
    EXPECT_EQ(array[2].Str(), "c");

    array.Resize(5);
    ASSERT_EQ(array.Size(), 5UL);
    EXPECT_EQ(array[2].Str(), "c");
    EXPECT_TRUE(array[3].IsEmpty());
    EXPECT_TRUE(array[4].IsEmpty());

    array.Resize(1);
    ASSERT_EQ(array.Size(), 1UL);
    EXPECT_EQ(array[0].Str(), "a");

    // Writing to the copy would show through in the original if the two shared their elements.
    StringArray copy(array);
    copy[0] = "z";
    EXPECT_EQ(array[0].Str(), "a") << "copies are independent";
}
