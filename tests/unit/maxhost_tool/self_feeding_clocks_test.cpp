// A wait always ends, whatever the boxes corded into themselves do at one instant: a pipe whose
// output comes back into it with no delay, alone or beside a delay doing the same, sends one
// round per clock event, so the scheduler's loop limit stops the instant with an error naming
// the box, and the script goes on. (Sending every new arrival within the same call once kept
// `wait` inside one clock callback for ever.)
#include "script/script_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtin_classes.h"

using namespace maxhost_tool;

namespace {

struct Case {
    const char *name;
    std::vector<std::string> lines;
    const char *box; // the box the loop limit's error names
};

class SelfFeedingClocks : public ::testing::TestWithParam<Case> {};

TEST_P(SelfFeedingClocks, TheWaitEndsWithTheLoopLimitNamingTheBox) {
    registerBuiltinClasses();
    ScriptSession session;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    long number = 0;
    for (const std::string &line : GetParam().lines)
        session.runLine("t", ++number, line);
    session.runLine("t", ++number, "echo after the wait");
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string limit = std::string("error ") + GetParam().box + ": scheduler: ";
    EXPECT_NE((out + err).find(limit), std::string::npos) << err;
    EXPECT_NE(out.find("after the wait"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, SelfFeedingClocks,
    ::testing::Values(
        Case{"a_pipe_of_no_delay", {"new p pipe 0", "connect p 0 p 0", "send p 2", "wait 2"}, "p"},
        Case{"a_pipe_beside_a_delay",
             {"new d delay 0", "connect d 0 d 0", "send d bang", "new p pipe 0", "connect p 0 p 0",
              "send p 2", "wait 2"},
             "p"}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
