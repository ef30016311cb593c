// A rename table in raw storage, as the host hands it to lumo_rename_new, and what a test
// compares it with: the rules in order and the chain of each from-index.
#ifndef RENAME_TABLE_TABLE_FIXTURE_H
#define RENAME_TABLE_TABLE_FIXTURE_H

#include "rename_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using Rule = std::pair<RuleKey, RuleKey>;
using Rules = std::vector<Rule>;

class TableFixture : public ::testing::Test {
protected:
    TableFixture() {
        std::memset(storage_, 0, sizeof storage_);
        rename_table_construct(table());
    }
    ~TableFixture() override { rename_table_destroy(table()); }

    lumo_rename_t *table() { return reinterpret_cast<lumo_rename_t *>(storage_); }

    // Appends the rules that are not there yet, as "rename" does.
    void Add(const Rules &rules) {
        for (const Rule &r : rules)
            if (!rename_table_contains(table(), r.first, r.second))
                rename_table_append(table(), r.first, r.second);
    }

    Rules Contents() {
        Rules rules;
        for (size_t i = 0; i < rename_table_size(table()); ++i)
            rules.emplace_back(rename_table_from(table(), i), rename_table_to(table(), i));
        return rules;
    }

    // The positions the index gives for `from`, in the order it gives them.
    std::vector<size_t> Chain(RuleKey from) {
        std::vector<size_t> positions;
        for (size_t i = rename_table_first(table(), from);
             i != kNoRule && positions.size() <= rename_table_size(table());
             i = rename_table_next(table(), i))
            positions.push_back(i);
        return positions;
    }

    // The index agrees with the columns: every from-index's chain holds exactly its rules'
    // positions in rule order, and every rule is found while a changed pair is not.
    void ExpectIndexMatchesColumns() {
        const Rules rules = Contents();
        for (const Rule &r : rules) {
            std::vector<size_t> expected;
            for (size_t i = 0; i < rules.size(); ++i)
                if (rules[i].first == r.first)
                    expected.push_back(i);
            EXPECT_EQ(Chain(r.first), expected) << "from " << r.first;
            EXPECT_TRUE(rename_table_contains(table(), r.first, r.second));
            const Rule shifted{r.first,
                               static_cast<RuleKey>(static_cast<uint64_t>(r.second) + 1000003)};
            EXPECT_EQ(rename_table_contains(table(), shifted.first, shifted.second),
                      std::find(rules.begin(), rules.end(), shifted) != rules.end());
        }
    }

private:
    alignas(lumo_rename_t) unsigned char storage_[sizeof(lumo_rename_t)];
};

#endif
