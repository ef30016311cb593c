// Messages longer than the platform's 16-bit count: dict "get" and "dump", pattrstorage
// "getstoredvalue" and "getslotlist" of 40 000 and 65 540 atoms are refused whole with an
// error naming what was not sent, never sent cut to the count's low 16 bits (65 540 as 4,
// 40 000 as none).
#include "script/script_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtin_classes.h"

using namespace maxhost_tool;

namespace {

std::string ones(long n) {
    std::string words;
    words.reserve(static_cast<std::size_t>(n) * 2);
    for (long i = 0; i < n; ++i)
        words += " 1";
    return words;
}

class ShortCountsTest : public ::testing::TestWithParam<long> {
protected:
    void SetUp() override {
        registerBuiltinClasses();
        session_ = std::make_unique<ScriptSession>();
    }
    void TearDown() override { session_.reset(); }

    // Runs the lines; answers standard output.
    std::string run(const std::vector<std::string> &lines) {
        ::testing::internal::CaptureStdout();
        long number = 0;
        for (const std::string &line : lines)
            session_->runLine("t", ++number, line);
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    std::unique_ptr<ScriptSession> session_;
};

TEST_P(ShortCountsTest, ADictEntryTooLongForOneMessageIsRefusedWhole) {
    const long n = GetParam();
    run({"new d dict big", "send d set k" + ones(n)});
    const std::string out = run({"send d get k", "send d dump"});
    EXPECT_EQ(out, "error d: k: " + std::to_string(n) +
                       " atoms, at most 32767 fit in one message\n"
                       "error d: k: " +
                       std::to_string(n) + " atoms, at most 32767 fit in one message\n");
}

TEST_P(ShortCountsTest, APattrstorageValueOrSlotListTooLongIsRefusedWhole) {
    const long n = GetParam();
    std::vector<std::string> lines = {"new ps pattrstorage",
                                      "send ps setstoredvalue c 1" + ones(n)};
    for (long slot = 2; slot <= n; ++slot)
        lines.push_back("send ps slotname " + std::to_string(slot) + " s");
    run(lines);
    const std::string out = run({"send ps getstoredvalue c 1", "send ps getslotlist"});
    EXPECT_EQ(out, "error ps: storedvalue: " + std::to_string(n + 2) +
                       " atoms, at most 32767 fit in one message\n"
                       "error ps: slotlist: " +
                       std::to_string(n) + " atoms, at most 32767 fit in one message\n");
}

INSTANTIATE_TEST_SUITE_P(Counts, ShortCountsTest, ::testing::Values(40000L, 65540L));

} // namespace
