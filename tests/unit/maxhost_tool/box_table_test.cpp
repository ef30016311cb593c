// The box table and the name index beneath it: names found, freed in any order, the table
// closed up on the way, creation order kept, every object freed once.
#include "maxhost/host.h"
#include "session/box_table.h"
#include "text/name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace maxhost_tool;

namespace {

// Inserting and erasing in random order against a std::map: every name that is in is found
// under its number, every other is not, whatever the entries moved back over erased ones.
TEST(NameIndex, AgreesWithAMapThroughRandomInsertsAndErases) {
    std::vector<std::string> names;
    // Short names kept in the table's slots, long ones compared where the caller keeps them.
    for (int i = 0; i < 3000; ++i)
        names.push_back((i % 2 ? "obj-" : "a-box-name-longer-than-a-slot-") + std::to_string(i));
    const auto key_of = [&](std::size_t i) -> const std::string & { return names[i]; };
    NameIndex index;
    std::map<std::size_t, bool> in;
    std::mt19937 random(7);
    for (int step = 0; step < 40000; ++step) {
        const std::size_t i = random() % names.size();
        if (in[i]) {
            ASSERT_TRUE(index.erase(names[i], i));
            EXPECT_FALSE(index.erase(names[i], i));
            in[i] = false;
        } else {
            index.insert(names[i], i);
            in[i] = true;
        }
        if (step % 4000 == 0) {
            for (std::size_t n = 0; n < names.size(); ++n)
                ASSERT_EQ(index.find(names[n], key_of), in[n] ? n : NameIndex::npos) << names[n];
        }
    }
    std::size_t count = 0;
    for (const auto &entry : in)
        count += entry.second;
    EXPECT_EQ(index.size(), count);
    EXPECT_EQ(index.find("obj-", key_of), NameIndex::npos);
    EXPECT_EQ(index.find("a-box-name-longer-than-a-slot-", key_of), NameIndex::npos);
}

t_class *plainClass() {
    static t_class *c = [] {
        t_class *k = class_new("boxtableplain", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

TEST(BoxTable, FreedInAnyOrderTheRestAreFoundInCreationOrder) {
    const long live = maxhost_live_object_count();
    {
        BoxTable table;
        std::vector<std::string> names;
        std::vector<t_object *> made;
        for (int i = 0; i < 2000; ++i) {
            names.push_back("b" + std::to_string(i));
            made.push_back(static_cast<t_object *>(object_alloc(plainClass())));
            table.add(names.back(), made.back(), nullptr);
        }
        // Two boxes of one name (callers check first): the first is the one found.
        t_object *second = static_cast<t_object *>(object_alloc(plainClass()));
        table.add("b5", second, nullptr);
        std::vector<int> order(2000);
        for (int i = 0; i < 2000; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(3));
        // Three boxes in four go, in random order: the table closes up several times.
        std::vector<bool> freed(2000, false);
        for (int k = 0; k < 1500; ++k) {
            const int i = order[k];
            if (i == 5)
                continue;
            ASSERT_TRUE(table.free(names[i]));
            EXPECT_FALSE(table.free(names[i]));
            freed[i] = true;
        }
        std::vector<t_object *> expected;
        for (int i = 0; i < 2000; ++i) {
            EXPECT_EQ(table.find(names[i]), freed[i] ? nullptr : made[i]) << names[i];
            if (!freed[i])
                expected.push_back(made[i]);
        }
        expected.push_back(second);
        EXPECT_EQ(table.objects(), expected);
        EXPECT_EQ(table.find("b5"), made[5]);
        // Names added after the freeing are found as well.
        t_object *late = static_cast<t_object *>(object_alloc(plainClass()));
        table.add("late", late, nullptr);
        EXPECT_EQ(table.find("late"), late);
    }
    EXPECT_EQ(maxhost_live_object_count(), live);
}

} // namespace
