// Thread priorities through the public interface: lowering is always allowed and reads back
// as asked; raising reads back as asked where the system lets it, and otherwise is refused on
// the console with the priority kept.
#include "host_capture.h"

#include "ext.h"

#include <thread>
#include <vector>

namespace {

using ThreadPriority = HostCapture;

TEST_F(ThreadPriority, LoweredAndRaisedOrRefusedOutLoud) {
    std::vector<int> seen;
    std::thread worker([&] {
        const t_systhread self = systhread_self();
        seen.push_back(systhread_getpriority(self)); // a new thread: the default
        for (int p : {-4, -20, -99}) {               // -99 is below the scale: -32
            systhread_setpriority(nullptr, p);
            seen.push_back(systhread_getpriority(self));
        }
        systhread_setpriority(self, 16);
        seen.push_back(systhread_getpriority(nullptr));
    });
    worker.join();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], -4);
    EXPECT_EQ(seen[2], -20);
    EXPECT_EQ(seen[3], -32);
    if (lines.empty()) {
        EXPECT_EQ(seen[4], 16); // the system let it run in real time
    } else {
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_EQ(seen[4], -32); // refused: kept
    }
}

} // namespace
