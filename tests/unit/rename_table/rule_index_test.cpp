// The rule index on its own: every layout of from-indices, in both forms and across the changes
// between them, and keys chosen to collide in its hash, give each from-index's rules in rule
// order and find every pair.
#include "rule_index.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Columns and their index, as the rename table keeps them.
struct Columns {
    explicit Columns(const RuleIndex &index) : index(index) {}
    RuleIndex index;
    std::vector<RuleKey> froms, tos;

    void Add(RuleKey from, RuleKey to) {
        if (index.Contains(from, to, froms.data(), tos.data()))
            return;
        froms.push_back(from);
        tos.push_back(to);
        index.Add(froms.size() - 1, froms.data(), tos.data());
    }

    // Every chain holds exactly its rules in rule order; every pair is found, a changed one not.
    void ExpectConsistent() const {
        std::map<RuleKey, std::vector<size_t>> expected;
        for (size_t i = 0; i < froms.size(); ++i)
            expected[froms[i]].push_back(i);
        for (const auto &entry : expected) {
            std::vector<size_t> chain;
            for (size_t i = index.First(entry.first);
                 i != RuleIndex::kNone && chain.size() <= froms.size(); i = index.Next(i))
                chain.push_back(i);
            ASSERT_EQ(chain, entry.second) << "from " << entry.first;
            // The one-look answer routing uses agrees with the chain.
            const RuleIndex::Chain rules = index.Rules(entry.first, tos.data());
            ASSERT_FALSE(rules.Empty()) << "from " << entry.first;
            ASSERT_EQ(rules.First(), chain.front()) << "from " << entry.first;
            ASSERT_EQ(rules.Last(), chain.back()) << "from " << entry.first;
            ASSERT_EQ(rules.FirstTo(), tos[chain.front()]) << "from " << entry.first;
            // Its neighbours, when they have no rule, are not found: a search for a missing
            // index ends (in the sparse form among full groups of slots) without a false match.
            for (const RuleKey step : {-RuleKey{1}, RuleKey{1}}) {
                if ((step < 0 && entry.first == INT64_MIN) ||
                    (step > 0 && entry.first == INT64_MAX))
                    continue;
                const RuleKey near = entry.first + step;
                if (expected.count(near))
                    continue;
                ASSERT_EQ(index.First(near), RuleIndex::kNone) << "from " << near;
                ASSERT_TRUE(index.Rules(near, tos.data()).Empty()) << "from " << near;
            }
        }
        for (size_t i = 0; i < froms.size(); ++i) {
            ASSERT_TRUE(index.Contains(froms[i], tos[i], froms.data(), tos.data())) << i;
            const RuleKey other = static_cast<RuleKey>(static_cast<uint64_t>(tos[i]) + 1000003);
            bool present = false;
            for (size_t j : expected[froms[i]])
                present = present || tos[j] == other;
            ASSERT_EQ(index.Contains(froms[i], other, froms.data(), tos.data()), present) << i;
        }
    }
};

struct Layout {
    const char *name;
    std::vector<std::pair<RuleKey, RuleKey>> rules;
    bool dense; // the form the index should end in
};
void PrintTo(const Layout &layout, std::ostream *out) {
    *out << layout.name;
}

std::vector<std::pair<RuleKey, RuleKey>> Range(RuleKey first, RuleKey count, RuleKey step) {
    std::vector<std::pair<RuleKey, RuleKey>> rules;
    for (RuleKey i = 0; i < count; ++i)
        rules.emplace_back(first + i * step, i);
    return rules;
}

std::vector<std::pair<RuleKey, RuleKey>>
Concat(std::vector<std::vector<std::pair<RuleKey, RuleKey>>> parts) {
    std::vector<std::pair<RuleKey, RuleKey>> rules;
    for (auto &part : parts)
        rules.insert(rules.end(), part.begin(), part.end());
    return rules;
}

// Runs of 8 consecutive indices far from each other: the sparse form's neighbouring slots.
std::vector<std::pair<RuleKey, RuleKey>> Clusters(RuleKey runs) {
    std::vector<std::pair<RuleKey, RuleKey>> rules;
    for (RuleKey r = 0; r < runs; ++r)
        for (RuleKey i = 0; i < 8; ++i)
            rules.emplace_back(r * 100000 + i, i);
    return rules;
}

// Pseudo-random 64-bit indices, and a few of them repeated with other targets.
std::vector<std::pair<RuleKey, RuleKey>> Scattered(RuleKey count) {
    std::vector<std::pair<RuleKey, RuleKey>> rules;
    uint64_t state = 12345;
    for (RuleKey i = 0; i < count; ++i) {
        state = state * 6364136223846793005ul + 1442695040888963407ul;
        rules.emplace_back(static_cast<RuleKey>(state), i);
        if (i % 7 == 0)
            rules.emplace_back(static_cast<RuleKey>(state), i + 1);
    }
    return rules;
}

// Far indices that make the direct table too thin, then enough indices to fill the span again.
std::vector<std::pair<RuleKey, RuleKey>> SparseThenDenseAgain() {
    return Concat({Range(0, 10, 1), {{5000, 1}}, Range(10, 5000, 1)});
}

// Multiples of the inverse of a fixed Fibonacci multiplier: one slot for all under a fixed hash.
std::vector<std::pair<RuleKey, RuleKey>> FixedMultiplierFlood(RuleKey count) {
    const uint64_t inverse = 0xF1DE83E19937733Dull; // inverse of 0x9E3779B97F4A7C15 mod 2^64
    std::vector<std::pair<RuleKey, RuleKey>> rules;
    for (RuleKey i = 1; i <= count; ++i)
        rules.emplace_back(static_cast<RuleKey>(inverse * static_cast<uint64_t>(i) << 20), i);
    return rules;
}

// To-indices at and past both ends of 32 bits (a direct-table entry keeps a to-index of 32 bits
// only), on from-indices `step` apart, each a chain of one rule; then two of them fan out.
std::vector<std::pair<RuleKey, RuleKey>> WideTos(RuleKey step) {
    const RuleKey tos[] = {0,
                           1,
                           -1,
                           INT32_MAX,
                           INT32_MIN,
                           INT32_MIN + RuleKey{1},
                           INT32_MAX + RuleKey{1},
                           INT32_MIN - RuleKey{1},
                           RuleKey{1} << 40,
                           -(RuleKey{1} << 40),
                           INT64_MAX,
                           INT64_MIN};
    std::vector<std::pair<RuleKey, RuleKey>> rules;
    RuleKey from = 0;
    for (const RuleKey to : tos) {
        rules.emplace_back(from, to);
        from += step;
    }
    rules.emplace_back(0, RuleKey{1} << 33);
    rules.emplace_back(step, INT32_MIN);
    return rules;
}

class RuleIndexLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(RuleIndexLayouts, ChainsInRuleOrderAndEveryPairFound) {
    Columns c{RuleIndex()};
    for (const auto &rule : GetParam().rules)
        c.Add(rule.first, rule.second);
    c.ExpectConsistent();
    EXPECT_EQ(c.index.Dense(), GetParam().dense);
    EXPECT_EQ(c.index.First(RuleKey{4242424242}), RuleIndex::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RuleIndexLayouts,
    ::testing::Values(
        Layout{"ascending", Range(1, 3000, 1), true},
        Layout{"descending", Range(3000, 3000, -1), true},
        Layout{"every_other_index", Range(-1000, 2000, 2), true},
        Layout{"fan_out_in_a_dense_range",
               Concat({Range(0, 100, 1), Range(50, 20, 0), Range(0, 100, 1)}), true},
        Layout{"one_far_index_after_a_range", Concat({Range(0, 100, 1), {{RuleKey{1} << 40, 1}}}),
               false},
        Layout{"sparse_then_dense_again", SparseThenDenseAgain(), true},
        Layout{"clusters_of_eight", Clusters(300), false},
        Layout{"scattered_64_bit", Scattered(3000), false},
        Layout{"fixed_multiplier_flood", FixedMultiplierFlood(3000), false},
        Layout{"wide_to_indices_dense", WideTos(1), true},
        Layout{"wide_to_indices_sparse", WideTos(RuleKey{1} << 36), false},
        Layout{"wide_to_indices_sparse_then_dense",
               Concat({WideTos(1), {{5000, RuleKey{1} << 35}}, Range(12, 5000, 1)}), true},
        Layout{
            "extremes", {{INT64_MIN, 1}, {INT64_MAX, 2}, {0, 3}, {INT64_MIN, 4}, {-1, 5}}, false},
        Layout{"both_ends_of_long_dense",
               {{INT64_MIN, 1}, {INT64_MIN + 1, 2}, {INT64_MIN + 5, 3}},
               true},
        Layout{
            "top_of_long_dense", {{INT64_MAX, 1}, {INT64_MAX - 3, 2}, {INT64_MAX - 1, 3}}, true}),
    [](const ::testing::TestParamInfo<Layout> &info) { return std::string(info.param.name); });

// With both multipliers 1 the hash keeps the top bits of a key as they are: keys that differ
// only in their middle bits all start their probe in the same slot. The index stays correct,
// only slower.
TEST(RuleIndexCollisions, KeysThatAllShareOneSlotStillGiveTheirRules) {
    IndexHash identity;
    identity.a = identity.b = 1;
    Columns c{RuleIndex(identity)};
    for (RuleKey i = 0; i < 2000; ++i) {
        c.Add(i << 20, i);
        if (i % 3 == 0)
            for (RuleKey k = 0; k < 12; ++k) // long chains: into the pairs set
                c.Add(i << 20, 100 + k);
    }
    EXPECT_FALSE(c.index.Dense());
    c.ExpectConsistent();
}

TEST(RuleIndexCollisions, TwoIndicesHashDifferently) {
    // Drawn multipliers differ between tables, so what collides in one does not in the next.
    const IndexHash first = IndexHash::Draw(), second = IndexHash::Draw();
    EXPECT_TRUE(first.a != second.a || first.b != second.b);
    EXPECT_EQ(first.a & 1, 1u);
    EXPECT_EQ(first.b & 1, 1u);
}

TEST(RuleIndexClear, ClearedIndexTakesAnyLayoutAgain) {
    Columns c{RuleIndex()};
    for (const auto &rule : Scattered(500))
        c.Add(rule.first, rule.second);
    c.froms.clear();
    c.tos.clear();
    c.index.Clear();
    EXPECT_TRUE(c.index.Dense());
    EXPECT_EQ(c.index.First(Scattered(1)[0].first), RuleIndex::kNone);
    for (const auto &rule : Range(7, 500, 1))
        c.Add(rule.first, rule.second);
    c.ExpectConsistent();
    EXPECT_TRUE(c.index.Dense());
}

} // namespace
