// Any text as an expected file of "maxhost test": it parses or is refused with a line number,
// and a parsed one is matched against outputs made from the same text (itself, its lines
// reversed, nothing), each answering a match or a diff; the expected file that --update writes
// for an output reads back as one that the output matches.
#include "test/expected_output.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void fail(const std::string &what) {
    std::fprintf(stderr, "broken property: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace maxhost_tool;
    const std::string text(reinterpret_cast<const char *>(data), size);
    ExpectedOutput expected;
    std::string error;
    if (parseExpectedOutput(text, expected, error)) {
        bool final_newline = true;
        std::vector<std::string> lines = splitLines(text, final_newline);
        std::string reversed;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            reversed += *it + "\n";
        for (const std::string &actual : {text, reversed, std::string()}) {
            std::string diff;
            if (!matchExpectedOutput(expected, actual, "fuzz.expected", "fuzz", diff) &&
                diff.empty())
                fail("a mismatch without a diff");
        }
    } else if (error.empty()) {
        fail("a refusal without a reason");
    }
    // What --update writes from this text as an output must match it again.
    ExpectedOutput updated;
    if (!parseExpectedOutput(expectedTextOf(text), updated, error))
        fail("the expected file --update writes does not parse: " + error);
    std::string diff;
    if (!matchExpectedOutput(updated, text, "updated.expected", "fuzz", diff))
        fail("the output does not match the expected file --update wrote for it:\n" + diff);
    return 0;
}
