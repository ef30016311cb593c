// One script test: NAME.maxhost run in a fresh host, its output compared with NAME.expected
// (and NAME.stderr when there is one).
#ifndef MAXHOST_TOOL_SCRIPT_TEST_H
#define MAXHOST_TOOL_SCRIPT_TEST_H

#include <string>
#include <vector>

#include "test/test_result.h"

namespace maxhost_tool {

struct ScriptTestSetting {
    std::string program;             // the maxhost executable each script runs in
    std::vector<std::string> paths;  // --path folders, handed to each run
    std::vector<std::string> copies; // files and folders copied into each working folder
    bool update = false;             // write the expected files of a failing test
    double timeout_seconds = 0;      // more than 0: a script running longer fails
};

// folder is where the script was found, as given; script its path.
TestResult runScriptTest(const ScriptTestSetting &setting, const std::string &folder,
                         const std::string &script);

} // namespace maxhost_tool

#endif
