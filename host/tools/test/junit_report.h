// The results of a test run as a JUnit XML report, the form CI systems read.
#ifndef MAXHOST_TOOL_JUNIT_REPORT_H
#define MAXHOST_TOOL_JUNIT_REPORT_H

#include <string>
#include <vector>

#include "test/test_result.h"

namespace maxhost_tool {

std::string junitReport(const std::vector<TestResult> &results);

// The text as XML character data: the five special characters escaped, and what XML 1.0
// cannot hold (control characters, bytes that are not UTF-8) as U+FFFD, since a script's
// output may hold any byte.
std::string xmlText(const std::string &text);

} // namespace maxhost_tool

#endif
