// With audio on, logical time advances one vector at a time: a vector's samples first, then
// the clocks due within it; vector K starts K * VS * 1000 / SR ms after audio started, and a
// wait computes every vector that starts before the time it waits to.
#include "host_capture.h"
#include "signal_test_classes.h"

using namespace dsptest;

namespace {

struct Probe {
    t_object ob;
    void *clock;
    std::vector<std::pair<double, long>> fired; // logical time, vectors computed by then
};

void probeTick(Probe *x) {
    x->fired.push_back({maxhost_now(), maxhost_dsp_vector_index()});
}

t_class *probeClass() {
    static t_class *c = [] {
        t_class *k = class_new("test.clockprobe", nullptr, nullptr, sizeof(Probe), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class AudioScheduler : public HostCapture {
protected:
    TestSig *src = nullptr;
    Probe *probe = nullptr;
    void SetUp() override {
        HostCapture::SetUp();
        src = makeSig("src", 0, 1);
        src->ramp = true;
        probe = static_cast<Probe *>(object_alloc(probeClass()));
        new (&probe->fired) std::vector<std::pair<double, long>>();
        probe->clock = clock_new(probe, vortamax::HostMethod(probeTick));
    }
    void TearDown() override {
        maxhost_dsp_stop();
        object_free(probe->clock);
        probe->fired.~vector();
        object_free(probe);
        object_free(src);
        performLog().clear();
        HostCapture::TearDown();
    }
};

TEST_F(AudioScheduler, ClocksRunAfterTheVectorTheyFallWithin) {
    const double start = maxhost_now();
    // 1000 Hz and 8 samples: a vector every 8 ms.
    ASSERT_EQ(maxhost_dsp_start(1000, 8), MAX_ERR_NONE);
    clock_fdelay(probe->clock, 12.);
    ASSERT_EQ(maxhost_advance(16.), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_dsp_vector_index(), 2); // the vectors at 0 and 8 ms
    ASSERT_EQ(probe->fired.size(), 1u);
    EXPECT_EQ(probe->fired[0].first, start + 12.);
    EXPECT_EQ(probe->fired[0].second, 2); // after the vector at 8 ms
    EXPECT_EQ(src->sampleCount, 16);
    EXPECT_EQ(maxhost_now(), start + 16.);

    // A clock due exactly when a vector starts runs after that vector.
    clock_fdelay(probe->clock, 0.);
    ASSERT_EQ(maxhost_advance(0.), MAX_ERR_NONE);
    EXPECT_EQ(probe->fired.size(), 1u);
    ASSERT_EQ(maxhost_advance(1.), MAX_ERR_NONE);
    ASSERT_EQ(probe->fired.size(), 2u);
    EXPECT_EQ(probe->fired[1].second, 3);
}

TEST_F(AudioScheduler, VectorsCountFromTheTimeAudioStarted) {
    const double start = maxhost_now();
    ASSERT_EQ(maxhost_advance(5.), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(1000, 8), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_advance(25.), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_dsp_vector_index(), 4); // at 5, 13, 21 and 29 ms
    EXPECT_EQ(maxhost_now(), start + 30.);
    maxhost_dsp_stop();
    ASSERT_EQ(maxhost_advance(100.), MAX_ERR_NONE);
    EXPECT_EQ(src->sampleCount, 32);
}

} // namespace

#if defined(__SSE__) || defined(__x86_64__)
// Vectors run with denormals flushed; what runs between them (a clock, a vector hook) and the
// caller after maxhost_advance or maxhost_dsp_run_vectors see the main thread's own mode, also
// when vectors follow each other with nothing between them.
bool hookSawFlushed = false;
void denormalHook(void *, long) {
    hookSawFlushed = denormalsFlushed();
}
void denormalTick(Probe *x) {
    x->fired.push_back({denormalsFlushed() ? 1. : 0., maxhost_dsp_vector_index()});
}

TEST_F(AudioScheduler, OnlyVectorsFlushDenormals) {
    ASSERT_FALSE(denormalsFlushed());
    ASSERT_EQ(maxhost_dsp_start(1000, 8), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_advance(80.), MAX_ERR_NONE); // ten vectors, nothing between them
    EXPECT_TRUE(src->sawDenormalsFlushed);
    EXPECT_FALSE(denormalsFlushed());
    ASSERT_EQ(maxhost_dsp_run_vectors(4), MAX_ERR_NONE);
    EXPECT_FALSE(denormalsFlushed());

    void *tick = clock_new(probe, vortamax::HostMethod(denormalTick));
    clock_fdelay(tick, 20.);
    maxhost_add_vector_hook(denormalHook, nullptr);
    hookSawFlushed = true;
    src->sawDenormalsFlushed = false;
    ASSERT_EQ(maxhost_advance(40.), MAX_ERR_NONE);
    maxhost_remove_vector_hook(denormalHook, nullptr);
    object_free(tick);
    EXPECT_TRUE(src->sawDenormalsFlushed);
    EXPECT_FALSE(hookSawFlushed);
    ASSERT_EQ(probe->fired.size(), 1u);
    EXPECT_EQ(probe->fired[0].first, 0.);
    EXPECT_FALSE(denormalsFlushed());
}
#endif
