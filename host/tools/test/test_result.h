// What one script test came to: passed, failed with its reasons, or skipped.
#ifndef MAXHOST_TOOL_TEST_RESULT_H
#define MAXHOST_TOOL_TEST_RESULT_H

#include <string>

namespace maxhost_tool {

struct TestResult {
    enum class Verdict { Passed, Failed, Skipped };
    std::string name;   // the script's name without .maxhost
    std::string folder; // the folder it was found in, as given
    Verdict verdict = Verdict::Passed;
    std::string summary; // one line: why it failed, or why it was skipped
    std::string details; // the diffs and the standard error of a failure
    double seconds = 0;
};

} // namespace maxhost_tool

#endif
