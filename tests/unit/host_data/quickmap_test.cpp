// Quick maps through the public interface: both directions, a key mapped again losing its old
// pair, drops only of pairs, and the objects keys point to surviving the map.
#include "host_data_support.h"

#include "ext_quickmap.h"

namespace {

class QuickmapTest : public HostDataTest {
protected:
    void SetUp() override {
        object_free(quickmap_new());
        HostDataTest::SetUp();
    }
    static void *key2(t_quickmap *m, void *p1) {
        void *out = reinterpret_cast<void *>(1);
        return quickmap_lookup_key1(m, p1, &out) == MAX_ERR_NONE ? out : nullptr;
    }
    static void *key1(t_quickmap *m, void *p2) {
        void *out = reinterpret_cast<void *>(1);
        return quickmap_lookup_key2(m, p2, &out) == MAX_ERR_NONE ? out : nullptr;
    }
};

TEST_F(QuickmapTest, EachKeyFindsItsPairAndOnlyIt) {
    auto *m = static_cast<t_quickmap *>(quickmap_new());
    ASSERT_NE(m, nullptr);
    t_object *a = obj(atomarray_new(0, nullptr));
    t_symbol *name = gensym("alpha"), *other = gensym("beta");
    quickmap_add(m, name, a);
    EXPECT_EQ(key2(m, name), a);
    EXPECT_EQ(key1(m, a), name);
    void *out = reinterpret_cast<void *>(1);
    EXPECT_EQ(quickmap_lookup_key1(m, other, &out), MAX_ERR_GENERIC);
    EXPECT_EQ(out, nullptr);

    quickmap_add(m, other, a); // a moves to beta: alpha is left with nothing
    EXPECT_EQ(key1(m, a), other);
    EXPECT_EQ(key2(m, name), nullptr);
    EXPECT_EQ(key2(m, other), a);

    quickmap_drop(m, name, a); // not a pair: nothing dropped
    EXPECT_EQ(key2(m, other), a);
    quickmap_drop(m, other, a);
    EXPECT_EQ(key2(m, other), nullptr);
    EXPECT_EQ(key1(m, a), nullptr);

    quickmap_add(m, name, a);
    quickmap_readonly(m, 1);
    EXPECT_EQ(key1(m, a), name);
    object_free(m);
    EXPECT_EQ(live(), 1) << "the map freed nothing its keys point to";
    object_free(a);
}

} // namespace
