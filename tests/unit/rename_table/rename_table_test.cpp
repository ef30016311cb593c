#include "failing_allocation.h"
#include "table_fixture.h"

#include "stderr_capture.h"

#include <climits>
#include <ostream>
#include <string>

// Reserves as a creation function does, naming itself for the failure report.
bool ReserveTableForTest(lumo_rename_t *x) {
    return rename_table_reserve(x, "ReserveTableForTest(lumo_rename_t*)");
}

namespace {

Rules OnePerIndex(RuleKey count, RuleKey first) {
    Rules rules;
    for (RuleKey i = 0; i < count; ++i)
        rules.emplace_back(first + i, i);
    return rules;
}

// Rules on index 3 interleaved with rules on indices of their own.
Rules FanOutAmongOthers(RuleKey fanOut) {
    Rules rules;
    for (RuleKey i = 0; i < fanOut; ++i) {
        rules.emplace_back(3, 100 + i);
        rules.emplace_back(1000 + i, i);
    }
    return rules;
}

// Indices 0 to 9, one far index, then the rest up to `last`: the index turns sparse at the far
// one and, near `last`, dense again.
Rules SparseUntil(RuleKey last) {
    Rules rules = OnePerIndex(10, 0);
    rules.emplace_back(5000, 1);
    for (RuleKey i = 10; i <= last; ++i)
        rules.emplace_back(i, i);
    return rules;
}

struct Shape {
    const char *name;
    Rules rules;
};
void PrintTo(const Shape &shape, std::ostream *out) {
    *out << shape.name;
}

class RenameTableShapes : public TableFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(RenameTableShapes, IndexGivesEachFromIndexsRulesInRuleOrder) {
    ASSERT_TRUE(ReserveTableForTest(table()));
    Add(GetParam().rules);
    ExpectIndexMatchesColumns();
    EXPECT_EQ(rename_table_first(table(), 999999999), kNoRule);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RenameTableShapes,
    ::testing::Values(
        Shape{"one_rule", {{3, 7}}},
        Shape{"a_rule_per_index_past_the_reservation", OnePerIndex(1000, -500)},
        // Past the length a chain is walked for its duplicate check, and far past it.
        Shape{"fan_out_of_9", FanOutAmongOthers(9)},
        Shape{"fan_out_of_300", FanOutAmongOthers(300)},
        Shape{"merges_and_duplicates", {{1, 5}, {2, 5}, {1, 5}, {1, 6}, {2, 5}, {1, 5}}},
        Shape{"extreme_indices",
              {{INT64_MIN, INT64_MAX}, {INT64_MAX, INT64_MIN}, {0, 0}, {-1, -1}, {INT64_MIN, 0}}},
        // Indices equal in their low bits, and multiples of a large power of two.
        Shape{"indices_sharing_low_bits",
              {{RuleKey{1} << 32, 1},
               {RuleKey{2} << 32, 2},
               {RuleKey{3} << 32, 3},
               {RuleKey{1} << 48, 4},
               {RuleKey{1} << 62, 5},
               {0, 6},
               {RuleKey{1} << 32, 7}}}),
    [](const ::testing::TestParamInfo<Shape> &info) { return std::string(info.param.name); });

using RenameTable = TableFixture;

TEST_F(RenameTable, DuplicateIsFoundInShortAndLongChains) {
    Add(FanOutAmongOthers(40));
    for (RuleKey to : {RuleKey{100}, RuleKey{107}, RuleKey{108}, RuleKey{139}})
        EXPECT_TRUE(rename_table_contains(table(), 3, to)) << to;
    for (RuleKey to : {RuleKey{99}, RuleKey{140}, RuleKey{1000}})
        EXPECT_FALSE(rename_table_contains(table(), 3, to)) << to;
    EXPECT_FALSE(rename_table_contains(table(), 4, 100));
}

TEST_F(RenameTable, ClearForgetsEveryRuleAndStartsPositionsAgain) {
    Add(FanOutAmongOthers(20));
    const unsigned long generation = rename_table_generation(table());
    rename_table_clear(table());
    EXPECT_EQ(rename_table_size(table()), 0u);
    EXPECT_NE(rename_table_generation(table()), generation);
    EXPECT_EQ(rename_table_first(table(), 3), kNoRule);
    EXPECT_FALSE(rename_table_contains(table(), 3, 100));

    Add({{5, 1}, {3, 100}, {3, 8}});
    ExpectIndexMatchesColumns();
    EXPECT_EQ(Chain(3), (std::vector<size_t>{1, 2}));
    // Where a pass that was at position 0 or 1 when the table changed goes on.
    EXPECT_EQ(rename_table_first_after(table(), 3, 0), 1u);
    EXPECT_EQ(rename_table_first_after(table(), 3, 1), 2u);
    EXPECT_EQ(rename_table_first_after(table(), 3, 2), kNoRule);
}

// Every allocation an append makes is made to fail in turn: each failure raises and leaves
// the table, columns and index, exactly as it was.
struct FailingAppend {
    const char *name;
    Rules before;
    Rule added;
};
void PrintTo(const FailingAppend &append, std::ostream *out) {
    *out << append.name;
}

class RenameTableFailures : public TableFixture,
                            public ::testing::WithParamInterface<FailingAppend> {};

TEST_P(RenameTableFailures, FailedAppendLeavesTheTableAsItWas) {
    ASSERT_TRUE(ReserveTableForTest(table()));
    Add(GetParam().before);
    const Rules before = Contents();
    const Rule added = GetParam().added;
    long failures = 0;
    for (long n = 1;; ++n) {
        bool raised = false;
        FailAllocation(n);
        try {
            rename_table_append(table(), added.first, added.second);
        } catch (...) {
            raised = true;
        }
        const bool failed = StopFailing();
        if (!failed) {
            EXPECT_FALSE(raised);
            break;
        }
        SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
        EXPECT_TRUE(raised);
        EXPECT_EQ(Contents(), before);
        ExpectIndexMatchesColumns();
        ++failures;
    }
    EXPECT_GT(failures, 0) << "the append allocated nothing";
    Rules after = before;
    after.push_back(added);
    EXPECT_EQ(Contents(), after);
    ExpectIndexMatchesColumns();
}

INSTANTIATE_TEST_SUITE_P(
    Appends, RenameTableFailures,
    ::testing::Values(
        // 64 rules fill the reservation: the columns, the chains and the links all grow.
        FailingAppend{"past_the_reservation", OnePerIndex(64, 0), {64, 0}},
        // The ninth rule on index 3 makes its chain long: its rules enter the pairs set.
        FailingAppend{"the_rule_that_makes_a_chain_long", FanOutAmongOthers(8), {3, 200}},
        // The direct table grows below its first index, gives way to the sparse form, and
        // comes back once the indices fill their span.
        FailingAppend{"the_rule_below_the_direct_table", OnePerIndex(64, 100), {50, 0}},
        FailingAppend{
            "the_rule_that_makes_the_index_sparse", OnePerIndex(100, 0), {RuleKey{1} << 40, 0}},
        FailingAppend{"the_rule_that_makes_the_index_dense_again", SparseUntil(4870), {4871, 0}}),
    [](const ::testing::TestParamInfo<FailingAppend> &info) {
        return std::string(info.param.name);
    });

TEST_F(RenameTable, FailedReservationNamesTheRoutineThatAsked) {
    StderrCapture capture;
    FailAllocation(1);
    const bool reserved = ReserveTableForTest(table());
    StopFailing();
    const std::string log = capture.Text();
    EXPECT_FALSE(reserved);
    EXPECT_NE(log.find("out of memory occured in ReserveTableForTest(lumo_rename_t*)"),
              std::string::npos)
        << log;
    // The table stays usable.
    Add({{3, 7}});
    EXPECT_EQ(Contents(), (Rules{{3, 7}}));
}

} // namespace
