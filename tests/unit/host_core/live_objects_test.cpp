// The host's knowledge of which objects live, with many of them made and freed in mixed
// order: each is freed once, a second free of any of them is reported, and the others stay.
#include "host_capture.h"

#include "ext.h"
#include "ext_obex.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

t_class *tinyClass() {
    static t_class *c = class_new("live.tiny", nullptr, nullptr, sizeof(t_object), nullptr, 0);
    return c;
}
t_class *largeClass() {
    static t_class *c = class_new("live.large", nullptr, nullptr, 6000, nullptr, 0);
    return c;
}

class LiveObjects : public HostCapture {};

TEST_F(LiveObjects, ManyFreedInMixedOrderAreFreedOnce) {
    const long before = maxhost_live_object_count();
    // Small objects packed many to a page, then larger ones: both crowd the host's table.
    std::vector<t_object *> made;
    for (int i = 0; i < 33000; ++i) {
        auto *x = static_cast<t_object *>(object_alloc(i % 10 ? tinyClass() : largeClass()));
        ASSERT_NE(x, nullptr);
        made.push_back(x);
    }
    std::shuffle(made.begin(), made.end(), std::mt19937(7));

    const size_t half = made.size() / 2;
    for (size_t i = 0; i < half; ++i)
        EXPECT_EQ(object_free(made[i]), MAX_ERR_NONE);
    lines.clear();
    for (size_t i = 0; i < half; ++i)
        EXPECT_EQ(object_free(made[i]), MAX_ERR_INVALID_PTR) << i;
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), half) << "each second free is reported";
    for (size_t i = half; i < made.size(); ++i) {
        EXPECT_EQ(object_retain(made[i]), MAX_ERR_NONE) << i;
        EXPECT_EQ(object_release(made[i]), MAX_ERR_NONE) << i;
    }
    EXPECT_EQ(maxhost_live_object_count(), before + static_cast<long>(made.size() - half));
    for (size_t i = made.size(); i-- > half;)
        EXPECT_EQ(object_free(made[i]), MAX_ERR_NONE);
    for (size_t i = half; i < made.size(); ++i)
        EXPECT_EQ(object_free(made[i]), MAX_ERR_INVALID_PTR) << i;
    EXPECT_EQ(maxhost_live_object_count(), before);
}

} // namespace
