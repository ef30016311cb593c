// Reading script lines: ${NAME} expansion, word splitting, numbers.
#include "text/script_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

using namespace maxhost_tool;

namespace {

// Runs expandVariables over a fixed set of names and returns the expanded line. A refusal fails
// the calling test with the line and the error text, yet the function still returns whatever `out`
// holds, so the caller's comparison runs as well.
std::string expand(const std::string &line) {
    // Static because the lookup below hands out c_str() pointers into these strings: they must
    // outlive the call that asked for them. The entry under the empty name is what lets "${}"
    // expand to "empty name".
    static const std::map<std::string, std::string> vars = {
        {"A", "one"}, {"SPACED", "two words"}, {"EMPTY", ""}, {"", "empty name"}};
    std::string out, error;
    EXPECT_TRUE(expandVariables(
        line,
        [](const std::string &name) -> const char * {
            auto it = vars.find(name);
            // A null pointer says the name is unset, while EMPTY gives a valid pointer to "". The
            // two are distinct answers here, though both expand to nothing: "[${UNSET}]
            // [${EMPTY}]" becomes "[] []".
            return it == vars.end() ? nullptr : it->second.c_str();
        },
        out, error))
        << line << ": " << error;
    return out;
}

// Splits into a fresh vector and keeps the text of each word, dropping the quoted flag, offsets
// and version that other tests look at.
std::vector<std::string> texts(const std::string &line) {
    std::vector<Word> words;
    std::string error;
    // EXPECT rather than ASSERT, since gtest's fatal assertions return without a value and so do
    // not compile in a function that returns a vector.
    EXPECT_TRUE(splitWords(line, words, error)) << line << ": " << error;
    std::vector<std::string> out;
    for (const Word &w : words)
        out.push_back(w.text);
    return out;
}

} // namespace

TEST(ExpandVariables, ReplacesEveryReferenceAndKeepsOtherDollars) {
    // Quotes and backslashes come through expansion untouched: "\${A}" keeps its backslash here,
    // and splitWords later drops it inside quotes. In "${A}}" the first closing brace ends the
    // name, so the second is plain text and the result is "one}".
    const struct {
        const char *line, *expanded;
    } cases[] = {
        {"send x ${A}", "send x one"},
        {"${A}${A}", "oneone"},
        {"x${SPACED}y", "xtwo wordsy"},
        {"[${UNSET}] [${EMPTY}]", "[] []"},
        {"${}", "empty name"},
        {"$1 $ {A} $$ $", "$1 $ {A} $$ $"},
        {"\"${SPACED}\"", "\"two words\""},
        {"${A}}", "one}"},
        {"\"\\${A}\" \\${A}", "\"\\${A}\" \\${A}"}, // an escaped '$' starts no variable
    };
    for (const auto &c : cases)
        EXPECT_EQ(expand(c.line), c.expanded) << c.line;
}

TEST(ExpandVariables, RefusesAnUnclosedReference) {
    std::string out, error;
    EXPECT_FALSE(expandVariables(
        "echo ${A", [](const std::string &) { return "x"; }, out, error));
    EXPECT_FALSE(error.empty());
}

TEST(SplitWords, SeparatesAtWhiteSpaceAndGroupsQuotedText) {
    using V = std::vector<std::string>;
    // The literals carry C++ escapes on top of the script's own. The row with c:\dir\n inside
    // quotes reads as c:\dir followed by a newline: \d is no escape and keeps its backslash, \n is
    // one. A pair of quotes with nothing between them still makes a word, the empty one, whereas a
    // blank line makes none.
    const struct {
        const char *line;
        V words;
    } cases[] = {
        {"", V{}},
        {" \t\r\n", V{}},
        {"  a\tb   c  ", V{"a", "b", "c"}},
        {"a \"b c\" d", V{"a", "b c", "d"}},
        {"\"\"", V{""}},
        {"\"say \\\"hi\\\"\"", V{"say \"hi\""}},
        {"\"back\\\\slash\"", V{"back\\slash"}},
        {"\"c:\\dir\\n\"", V{"c:\\dir\n"}},
        {"\"\\r\\t\\x41\\x7f\\xE9\"", V{"\r\tA\x7f\xe9"}},
        {"\"\\x4 \\xg1 \\q\"", V{"\\x4 \\xg1 \\q"}}, // no escape: the backslash stays
        {"\"\\$1 \\${A}\"", V{"$1 ${A}"}},
        {"ab\"c d\"e", V{"abc de"}},
        {"un\\quoted \\\\", V{"un\\quoted", "\\\\"}}, // no escapes outside quotes
        {",", V{","}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(texts(c.line), c.words) << c.line;
}

TEST(SplitWords, MarksQuotedWordsAndKeepsTheirOffsets) {
    std::vector<Word> words;
    std::string error;
    // The words are dict, d, {a b: and 1}. Quotes may open in the middle of a word, so the brace
    // and the colon join the quoted text, and the space after the colon ends the word.
    ASSERT_TRUE(splitWords("dict d  {\"a b\": 1}", words, error));
    ASSERT_EQ(words.size(), 4u);
    EXPECT_FALSE(words[1].quoted);
    // Offsets count characters of the line as written, with `end` one past the last: "dict " takes
    // 0 to 4, so d spans 5 to 6.
    EXPECT_EQ(words[1].begin, 5u);
    EXPECT_EQ(words[1].end, 6u);
    EXPECT_TRUE(words[2].quoted);
    EXPECT_EQ(words[2].text, "{a b:");
    // The line is 18 characters long with its two quote marks counted, though these are absent
    // from the word's text. An offset computed from text lengths would come out two short.
    EXPECT_EQ(words[3].end, 18u);
}

TEST(SplitWords, AVectorUsedAgainHoldsOnlyTheNewLinesWords) {
    // The words of a line before, quoted or longer, leave nothing behind in the next one.
    std::vector<Word> words;
    std::string error;
    ASSERT_TRUE(splitWords("send \"a b\" longer-word-than-the-next 3 4", words, error));
    ASSERT_TRUE(splitWords("x  yz", words, error));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].text, "x");
    EXPECT_FALSE(words[0].quoted);
    EXPECT_EQ(words[1].text, "yz");
    EXPECT_FALSE(words[1].quoted);
    EXPECT_EQ(words[1].begin, 3u);
    EXPECT_EQ(words[1].end, 5u);
    // A blank line succeeds and must still empty the vector, or the two words of the line before
    // would seem to belong to it.
    ASSERT_TRUE(splitWords("   ", words, error));
    EXPECT_TRUE(words.empty());
}

TEST(SplitWords, AWordKeepsItsVersionExactlyWhileItsTextStaysTheSame) {
    // Readers keep what they made of a word under its version: the second word of the second
    // line must have the first's version when, and only when, it is the same unquoted text.
    const struct {
        const char *before, *after;
        bool same;
    } cases[] = {
        {"send abc 1", "send abc 2", true},   {"send abc", "echo  abc", true},
        {"send abc 1", "send abd 1", false},  {"send abc 1", "send ab 1", false},
        {"send abc 1", "send abcd 1", false}, {"send abc 1", "send abc\"d\" 1", false},
        {"send \"abc\"", "send abc", false},  {"send abc", "send \"abc\"", false},
        {"send abc", "send", false},
    };
    for (const auto &c : cases) {
        // One vector per case, shared by both lines of the pair: the version carries over through
        // the words already in it, so a new vector for the second line would test nothing.
        std::vector<Word> words;
        std::string error;
        ASSERT_TRUE(splitWords(c.before, words, error)) << c.before;
        // Copied before the second split, which overwrites the words in place of the first line's.
        const std::uint64_t version = words.at(1).version;
        ASSERT_TRUE(splitWords(c.after, words, error)) << c.after;
        // Reached by the row whose second line is just "send". The second word has gone, so abc on
        // a third line counts as new and needs another version, even though its text equals the
        // one seen two lines earlier.
        if (words.size() < 2) {
            ASSERT_TRUE(splitWords("send abc", words, error)); // made again: a new word
            EXPECT_NE(words[1].version, version) << c.before << " / " << c.after;
            continue;
        }
        EXPECT_EQ(words[1].version == version, c.same) << c.before << " / " << c.after;
        // The text from the reused vector must equal that from a fresh one, so a word kept under
        // its old version cannot hide stale text.
        EXPECT_EQ(words[1].text, texts(c.after).at(1)) << c.after;
    }
}

TEST(SplitWords, RefusesAnUnclosedQuote) {
    // In the last line the backslash escapes the final quote mark, which therefore closes nothing,
    // although the line holds an even number of quote marks.
    for (const char *line : {"echo \"open", "\"", "a \"b\" \"c\\\""}) {
        std::vector<Word> words;
        std::string error;
        EXPECT_FALSE(splitWords(line, words, error)) << line;
        EXPECT_NE(error.find("quote"), std::string::npos) << line;
    }
}

TEST(SplitWords, RefusesANulByteAsABadWord) {
    // The explicit length of 21 keeps the raw NUL and what follows it; built from the bare
    // literal, the string would stop after "D/a". The second line has no NUL of its own: its \x00
    // escape produces one while the word is read.
    for (const std::string &line :
         {std::string("exportdict D/a\0b.json", 21), std::string("echo \"a\\x00b\"")}) {
        std::vector<Word> words;
        std::string error;
        EXPECT_FALSE(splitWords(line, words, error)) << line;
        EXPECT_NE(error.find("NUL"), std::string::npos) << line;
    }
}

TEST(NumberKind, TellsIntegersFloatsAndSymbols) {
    // A point or an exponent makes a float, provided there is a digit before the exponent and one
    // after it. The whole text must fit, so "1 " is no number, and neither are 0x10, inf and nan,
    // which strtod would accept.
    const struct {
        const char *text;
        NumberKind kind;
    } cases[] = {
        {"3", NumberKind::Integer},   {"-1", NumberKind::Integer},   {"+7", NumberKind::Integer},
        {"007", NumberKind::Integer}, {"0.", NumberKind::Float},     {"2.5", NumberKind::Float},
        {"-.5", NumberKind::Float},   {".5", NumberKind::Float},     {"1e3", NumberKind::Float},
        {"1E-3", NumberKind::Float},  {"+1.e+2", NumberKind::Float}, {"", NumberKind::None},
        {"-", NumberKind::None},      {"+", NumberKind::None},       {".", NumberKind::None},
        {"e5", NumberKind::None},     {"1e", NumberKind::None},      {"1e+", NumberKind::None},
        {"1.2.3", NumberKind::None},  {"0x10", NumberKind::None},    {"inf", NumberKind::None},
        {"nan", NumberKind::None},    {"1 ", NumberKind::None},      {"--1", NumberKind::None},
        {"$1", NumberKind::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberKind(c.text), c.kind) << '"' << c.text << '"';
}

TEST(ReadWord, ReadsEachTextAsTheKindNumberKindTellsAndIntegersAsWritten) {
    // Short words are told and read in one pass, the rest by numberKind and the full
    // readers: both must agree on every kind of text, whatever its length.
    const struct {
        const char *text;
        // Rows that are not integers carry 0 as a filler that is not compared; "1.e5", for one, is
        // a float and is checked against strtod.
        std::int64_t value; // for an integer
    } cases[] = {{"", 0},
                 {"-", 0},
                 {"+", 0},
                 {".", 0},
                 {"-.", 0},
                 {"1x", 0},
                 {"1.5x", 0},
                 {"x1", 0},
                 {"e5", 0},
                 {"1e", 0},
                 {"1.e5", 0},
                 {"--1", 0},
                 {"1..2", 0},
                 {"+.5", 0},
                 {"-0", 0},
                 {"+7", 7},
                 {"007", 7},
                 {"999999999999999999", 999999999999999999},
                 {"-999999999999999999", -999999999999999999},
                 {"0000000000000000000000042", 42},
                 {"1234567890123456789", 1234567890123456789}};
    for (const auto &c : cases) {
        WordValue v;
        std::string error;
        // Text that is no number, even the empty one, is read successfully as a symbol.
        ASSERT_TRUE(readWord(Word{c.text}, v, error)) << c.text;
        const NumberKind kind = numberKind(c.text);
        // The expected kind comes from numberKind itself, so this test proves that the two agree;
        // which kind is right for a text is pinned by the NumberKind test.
        const WordValue::Kind want = kind == NumberKind::Integer ? WordValue::Kind::Long
                                     : kind == NumberKind::Float ? WordValue::Kind::Float
                                                                 : WordValue::Kind::Symbol;
        EXPECT_EQ(v.kind, want) << c.text;
        if (want == WordValue::Kind::Long) {
            EXPECT_EQ(v.long_value, c.value) << c.text;
        }
        if (want == WordValue::Kind::Float) {
            EXPECT_EQ(v.float_value, std::strtod(c.text, nullptr)) << c.text;
        }
    }
}

TEST(ReadWord, ReadsLongsToTheEdgesOfTheirRangeAndRefusesBeyond) {
    WordValue v;
    std::string error;
    ASSERT_TRUE(readWord(Word{"9223372036854775807"}, v, error));
    EXPECT_EQ(v.kind, WordValue::Kind::Long);
    EXPECT_EQ(v.long_value, INT64_MAX);
    // The lowest value has a magnitude one greater than the highest, so it does not fit a signed
    // 64-bit integer before its sign is applied.
    ASSERT_TRUE(readWord(Word{"-9223372036854775808"}, v, error));
    EXPECT_EQ(v.long_value, INT64_MIN);
    EXPECT_FALSE(readWord(Word{"9223372036854775808"}, v, error));
    EXPECT_FALSE(readWord(Word{"-9223372036854775809"}, v, error));
    EXPECT_NE(error.find("64-bit"), std::string::npos);
}

TEST(ReadWord, ReadsFloatsAndRefusesOverflowButNotUnderflow) {
    WordValue v;
    std::string error;
    ASSERT_TRUE(readWord(Word{"-.5"}, v, error));
    EXPECT_EQ(v.kind, WordValue::Kind::Float);
    EXPECT_EQ(v.float_value, -0.5);
    // 1e-400 lies below the smallest positive double, about 4.9e-324, and reads as zero, while
    // 1e400 exceeds the largest, about 1.8e308, and is refused.
    ASSERT_TRUE(readWord(Word{"1e-400"}, v, error));
    EXPECT_EQ(v.float_value, 0.0);
    EXPECT_FALSE(readWord(Word{"1e400"}, v, error));
    EXPECT_FALSE(readWord(Word{"-1e400"}, v, error));
}

TEST(ReadWord, ReadsEveryDecimalAsTheCLibraryDoes) {
    // Short decimals, long ones, signs, leading and trailing points, exponents, and values
    // whose rounding is close: each must be the very double strtod reads.
    const char *const texts[] = {"0.",
                                 "-0.",
                                 "+0.",
                                 "1.",
                                 "+1.5",
                                 "-1.25",
                                 ".5",
                                 "-.5",
                                 "0.1",
                                 "0.3",
                                 "123456789012345.",
                                 "12345678901234.5",
                                 ".000000000000001",
                                 "1234567890123456.",
                                 "0.1234567890123456789",
                                 "9007199254740993.",
                                 "000000000000000000001.5",
                                 "1e3",
                                 "2.5E-3",
                                 "4.9e-324",
                                 "1.7976931348623157e308"};
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even neighbour
    // ending in 992. The last two texts sit at the smallest and largest positive doubles.
    for (const char *text : texts) {
        WordValue v;
        std::string error;
        ASSERT_TRUE(readWord(Word{text}, v, error)) << text;
        EXPECT_EQ(v.kind, WordValue::Kind::Float) << text;
        const double expected = std::strtod(text, nullptr);
        EXPECT_EQ(v.float_value, expected) << text;
        // Needed beside the equality check because -0.0 == 0.0 holds: a reader that lost the sign
        // of "-0." would pass without it.
        EXPECT_EQ(std::signbit(v.float_value), std::signbit(expected)) << text;
    }
}

TEST(ReadWord, AQuotedWordIsASymbolWhateverItHolds) {
    WordValue v;
    std::string error;
    // Twenty nines exceed the 64-bit range, so the same text unquoted would be refused; success
    // here shows that the flag is honoured before any number is read.
    Word quoted{"99999999999999999999"};
    quoted.quoted = true;
    ASSERT_TRUE(readWord(quoted, v, error));
    EXPECT_EQ(v.kind, WordValue::Kind::Symbol);
    ASSERT_TRUE(readWord(Word{"abc"}, v, error));
    EXPECT_EQ(v.kind, WordValue::Kind::Symbol);
}
