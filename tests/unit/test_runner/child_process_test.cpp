// Child processes as maxhost test runs each script: the exit status, both outputs in their
// files, the working folder and the environment given, empty standard input, a program that
// cannot start, and one stopped past its timeout. The shell is the system's own (sh, or cmd on
// Windows, Wine's included).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <sstream>
#include <string>

#include "test/child_process.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of its own for each test, removed afterwards.
struct Scratch {
    fs::path path;
    Scratch() {
        path = fs::temp_directory_path() /
               ("child_process_test." + std::to_string(std::random_device{}()));
        fs::create_directories(path / "work");
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

maxhost_tool::ChildRun shellRun(const Scratch &s, const std::string &command) {
    maxhost_tool::ChildRun run;
#ifdef _WIN32
    run.program = "C:\\windows\\system32\\cmd.exe";
    run.args = {"/c", command};
#else
    run.program = "/bin/sh";
    run.args = {"-c", command};
#endif
    run.folder = (s.path / "work").string();
    run.stdout_file = (s.path / "out").string();
    run.stderr_file = (s.path / "err").string();
    return run;
}

} // namespace

TEST(ChildProcess, StatusOutputsFolderAndEnvironment) {
    Scratch s;
#ifdef _WIN32
    const std::string command = "echo %CHILD_TEST_VALUE%& cd& echo to-err 1>&2& exit 3";
#else
    const std::string command = "echo $CHILD_TEST_VALUE; pwd; echo to-err >&2; read x; exit 3";
#endif
    maxhost_tool::ChildRun run = shellRun(s, command);
    run.environment = {{"CHILD_TEST_VALUE", "given"}};
    std::string error;
    EXPECT_EQ(maxhost_tool::runChild(run, error), 3) << error;
    const std::string out = contents(s.path / "out");
    EXPECT_EQ(out.find("given"), 0u) << out;
    EXPECT_NE(out.find("work"), std::string::npos) << "the working folder given: " << out;
    EXPECT_EQ(contents(s.path / "err").find("to-err"), 0u);
}

TEST(ChildProcess, AProgramThatCannotStartIsAnError) {
    Scratch s;
    maxhost_tool::ChildRun run = shellRun(s, "");
    run.program = (s.path / "no-such-program").string();
    std::string error;
    EXPECT_EQ(maxhost_tool::runChild(run, error), -1);
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
}

TEST(ChildProcess, OwnExecutableIsAFileThatExists) {
    const std::string self = maxhost_tool::ownExecutable("fallback");
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
}

// Run as a child of the next test (this program again, with the variable set): sleeps far
// past that test's timeout. Alone it returns at once.
TEST(ChildProcess, SleepsWhenAsked) {
    if (std::getenv("CHILD_PROCESS_TEST_SLEEP"))
        std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST(ChildProcess, AChildPastItsTimeoutIsStopped) {
    Scratch s;
    maxhost_tool::ChildRun run = shellRun(s, "");
    run.program = maxhost_tool::ownExecutable("");
    run.args = {"--gtest_filter=ChildProcess.SleepsWhenAsked"};
    run.environment = {{"CHILD_PROCESS_TEST_SLEEP", "1"}};
    run.timeout_seconds = 0.5;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(maxhost_tool::runChild(run, error), maxhost_tool::kChildTimedOut) << error;
    // Far less than the minute the child would sleep: it was stopped, not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}
