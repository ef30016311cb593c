// The expected-output syntax of maxhost test: which actual outputs each form accepts, what a
// bad file says, the diff of a failure, and the text --update writes.
#include <gtest/gtest.h>

#include <string>

#include "test/expected_output.h"

namespace {

using maxhost_tool::ExpectedOutput;

// Parses expected_text, matches actual against it and returns the verdict; a caller that passes
// diff also gets the matcher's diff text, whatever the verdict. The two fixed names passed to the
// matcher are the ones the diff tests below find in the "---" and "+++" header lines.
bool matches(const std::string &expected_text, const std::string &actual,
             std::string *diff = nullptr) {
    ExpectedOutput expected;
    std::string error;
    // EXPECT rather than ASSERT: gtest's fatal assertions return without a value, so they do not
    // compile in a function that returns bool. After a parse error the match still runs, but the
    // test is already marked failed.
    EXPECT_TRUE(maxhost_tool::parseExpectedOutput(expected_text, expected, error)) << error;
    std::string d;
    const bool ok =
        maxhost_tool::matchExpectedOutput(expected, actual, "x.expected", "x.maxhost", d);
    if (diff)
        *diff = d;
    return ok;
}

// One row of the table below: what is printed when the row fails, and matches is the verdict
// wanted.
struct MatchCase {
    const char *what;
    const char *expected;
    const char *actual;
    bool matches;
};

// Rows come in accepting and refusing pairs where a form has a limit. With "## any lines" before
// c, the output a, b is refused: whether the directive takes b or nothing, no line is left for c.
// At the end of the file the same directive also accepts a last line without its newline.
const MatchCase kMatchCases[] = {
    {"exact lines", "a\nb\n", "a\nb\n", true},
    {"a changed line", "a\nb\n", "a\nc\n", false},
    {"a line too many", "a\n", "a\nb\n", false},
    {"a missing last newline", "a\n", "a", false},
    {"both without a last newline", "a", "a", true},
    {"empty against empty", "", "", true},
    {"empty against a line", "", "a\n", false},
    {"a pattern, matched in full", "## re out r 0: [0-9.]+\n", "out r 0: 3.25\n", true},
    {"a pattern matching part of the line only", "## re [0-9]+\n", "x 12\n", false},
    {"any one line", "a\n## any\nc\n", "a\nwhatever\nc\n", true},
    {"any one line is not zero lines", "a\n## any\nc\n", "a\nc\n", false},
    {"any lines: none", "a\n## any lines\nc\n", "a\nc\n", true},
    {"any lines: several", "a\n## any lines\nc\n", "a\n1\n2\n3\nc\n", true},
    {"any lines at the end", "a\n## any lines\n", "a\nb\nc", true},
    {"any lines still needs what follows", "a\n## any lines\nc\n", "a\nb\n", false},
    {"an any-order block, reordered", "## any order\na\nb\nc\n## end\nd\n", "c\na\nb\nd\n", true},
    {"an any-order block does not take a line twice", "## any order\na\na\n## end\n", "a\nb\n",
     false},
    {"an any-order block needs each line once", "## any order\na\nb\n## end\n", "a\nb\nb\n", false},
    // The exact line must take "b x": a first free match of the pattern would take it instead.
    {"an any-order block with a pattern that fits two lines",
     "## any order\n## re b.*\nb x\n## end\n", "b x\nb y\n", true},
    {"an escaped line, and ## alone escaped", "## ## heading\n## ##\n", "## heading\n##\n", true},
    {"##word is plain text", "##word\n", "##word\n", true},
};

TEST(ExpectedOutput, EachFormMatchesWhatItSays) {
    for (const MatchCase &c : kMatchCases)
        EXPECT_EQ(matches(c.expected, c.actual), c.matches) << c.what;
}

// Each message starts with the 1-based line of the directive at fault. An any-order block left
// open is reported at the line that opened it, 1 here, not at the end of the text.
TEST(ExpectedOutput, BadFilesSayWhereAndWhat) {
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"a\n## frobnicate\n", "2: unknown directive \"## frobnicate\""},
        {"## re (\n", "1: bad regular expression"},
        {"## any order\na\n", "1: \"## any order\" without \"## end\""},
        {"a\n## end\n", "2: \"## end\" without \"## any order\""},
        {"## any order\n## any order\n", "2: an any-order block inside another"},
        {"## any order\n## any lines\n## end\n", "2: \"## any lines\" cannot stand"},
        {"a\n## skip later\n", "2: \"## skip\" must be the first line"},
    };
    for (const auto &c : cases) {
        ExpectedOutput expected;
        std::string error;
        EXPECT_FALSE(maxhost_tool::parseExpectedOutput(c.text, expected, error)) << c.text;
        // Only the start of the message is compared, so the table can leave out what follows, such
        // as the details of a bad regular expression. A message shorter than the wanted start
        // fails too.
        EXPECT_EQ(error.compare(0, std::string(c.error).size(), c.error), 0) << error;
    }
}

TEST(ExpectedOutput, SkipTakesItsReason) {
    ExpectedOutput expected;
    std::string error;
    // ASSERT, because the skip fields mean nothing after a failed parse. The line after the
    // directive shows that a skipped file may still hold expected output.
    ASSERT_TRUE(
        maxhost_tool::parseExpectedOutput("## skip needs a sound card\na\n", expected, error));
    EXPECT_TRUE(expected.skip);
    EXPECT_EQ(expected.skip_reason, "needs a sound card");
}

TEST(ExpectedOutput, AFailureIsAUnifiedDiffWithContext) {
    std::string diff;
    EXPECT_FALSE(matches("1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\n2\n3\n4\nfive\n6\n7\n8\n9\n", &diff));
    EXPECT_EQ(diff, "--- x.expected\n+++ x.maxhost\n"
                    "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n");
}

TEST(ExpectedOutput, ADiffShowsDirectivesAsWrittenAndTheirLinesAsContext) {
    std::string diff;
    EXPECT_FALSE(matches("## re a[0-9]\n## any order\nx\ny\n## end\nz\n", "a1\ny\nw\nz\n", &diff));
    // The matched pattern appears as the output line it took, a1. The block fails as a whole:
    // although y would fit, all four of its lines are removed and both y and w added. That gives 1
    // + 4 + 1 = 6 expected lines against 1 + 2 + 1 = 4 actual ones.
    EXPECT_EQ(diff, "--- x.expected\n+++ x.maxhost\n@@ -1,6 +1,4 @@\n a1\n"
                    "-## any order\n-x\n-y\n-## end\n+y\n+w\n z\n");
}

// The hunk's numbers count the expected file's lines, "## any lines" as one, whatever number
// of output lines it took.
TEST(ExpectedOutput, HunkNumbersCountADirectiveAsItsOneLine) {
    std::string diff;
    EXPECT_FALSE(matches("a\n## any lines\nz\nq\n", "a\n1\n2\nz\nr\n", &diff));
    EXPECT_EQ(diff, "--- x.expected\n+++ x.maxhost\n@@ -2,3 +3,3 @@\n 2\n z\n-q\n+r\n");
}

TEST(ExpectedOutput, ADiffOfTheLastNewline) {
    std::string diff;
    EXPECT_FALSE(matches("a\nb\n", "a\nb", &diff));
    // The text b is the same on both sides, yet the line counts as changed; the marker follows
    // "+b" because only the output lacks the newline.
    EXPECT_EQ(diff, "--- x.expected\n+++ x.maxhost\n@@ -1,2 +1,2 @@\n a\n-b\n+b\n"
                    "\\ No newline at end of file\n");
}

TEST(ExpectedOutput, UpdateEscapesWhatWouldReadAsADirective) {
    const std::string actual = "## a\n##\nplain\n##x\nlast";
    const std::string text = maxhost_tool::expectedTextOf(actual);
    // "##" alone or followed by a blank gets the "## " prefix; "##x" already reads as plain text
    // and stays. The missing last newline is kept as well.
    EXPECT_EQ(text, "## ## a\n## ##\nplain\n##x\nlast");
    // The round trip: the text written for an output must parse and accept that same output.
    EXPECT_TRUE(matches(text, actual));
}

} // namespace
