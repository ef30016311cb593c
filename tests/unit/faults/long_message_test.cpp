// A message longer than the 32767 atoms one outlet call carries, renamed or passed on: the
// object reports it, naming the message and its count, and sends nothing rather than a cut one.
#include "rename_patch.h"

#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using faults::RenamePatch;

TEST(LongMessages, AreReportedAndNotSentCut) {
    const struct {
        const char *selector;
        long first;  // the index atom: 3 has rules in A, 99 none
        long count;  // atoms after the selector
        bool refused;
    } cases[] = {
        {"speaker", 3, 40000, true},  // renamed
        {"speaker", 99, 40000, true}, // unmatched
        {"source", 3, 40000, true},   // not A's mode: passed on
        {"other", 3, 32768, true},    // any message
        {"speaker", 3, 32767, false}, // the most that fits is sent whole
    };
    for (const auto &c : cases) {
        RenamePatch p;
        p.ClearCapture();
        p.messages.clear();
        std::vector<t_atom> atoms(static_cast<size_t>(c.count), faults::Long(0));
        atoms[0] = faults::Long(c.first);
        maxhost_send(p.a, 0, gensym(c.selector), c.count, atoms.data());
        const std::string where = std::string(c.selector) + " " + std::to_string(c.count);
        if (c.refused) {
            EXPECT_TRUE(p.messages.empty()) << where;
            ASSERT_EQ(p.lines.size(), 1u) << where;
            EXPECT_EQ(p.lines[0].level, MAXHOST_ERROR) << where;
            EXPECT_EQ(p.lines[0].text, "A: " + std::string(c.selector) + " : " + std::to_string(c.count) +
                                           " atoms, at most 32767 fit in one message, not sent")
                << where;
        } else {
            EXPECT_FALSE(p.Reported()) << where;
            EXPECT_FALSE(p.messages.empty()) << where;
        }
    }
}

} // namespace
