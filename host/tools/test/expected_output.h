// The expected output of a script test (NAME.expected, NAME.stderr): exact lines and the
// directives for what varies from run to run, read from text and matched against an actual
// output, with a unified diff where the two differ. docs/maxhost-scripts.md gives the syntax.
#ifndef MAXHOST_TOOL_EXPECTED_OUTPUT_H
#define MAXHOST_TOOL_EXPECTED_OUTPUT_H

#include <regex>
#include <string>
#include <vector>

namespace maxhost_tool {

// One line of the expected output as it will match an actual line.
struct ExpectedLine {
    enum class Kind {
        Exact,    // the line, byte for byte
        Pattern,  // "## re PATTERN": a line the regular expression matches in full
        AnyLine,  // "## any": one line, whatever it holds
        AnyLines, // "## any lines": as many lines as the rest needs, none included
    };
    Kind kind = Kind::Exact;
    std::string text; // the exact text, or the line as written in the file for the others
    std::regex pattern;
    bool matches(const std::string &line) const;
};

// A line, or a block "## any order" ... "## end" whose lines match in any order.
struct ExpectedItem {
    std::vector<ExpectedLine> lines;
    bool any_order = false;
};

struct ExpectedOutput {
    std::vector<ExpectedItem> items;
    bool final_newline = true; // the text's last line ends in a newline (or the text is empty)
    bool newline_free = false; // a last directive: the output may end with a newline or not
    bool skip = false;         // a first line "## skip [REASON]": the test is not run
    std::string skip_reason;
};

// Answers false, with error "LINE: what", when the text is not a valid expected output.
bool parseExpectedOutput(const std::string &text, ExpectedOutput &expected, std::string &error);

// The lines of a text; a last line without a newline still counts, and final_newline says
// whether it had one.
std::vector<std::string> splitLines(const std::string &text, bool &final_newline);

// Answers true when the actual text matches; otherwise diff holds a unified diff from the
// expected file (named expected_name) to the actual output (named actual_name).
bool matchExpectedOutput(const ExpectedOutput &expected, const std::string &actual,
                         const std::string &expected_name, const std::string &actual_name,
                         std::string &diff);

// The expected output that an actual output gives for --update: its lines, with the few
// that would read as directives escaped.
std::string expectedTextOf(const std::string &actual);

} // namespace maxhost_tool

#endif
