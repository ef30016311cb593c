// Recording an outlet writes its samples, NaN and infinities included, as 32-bit floats at the
// sample rate audio runs at, and the file is finished at stop, at dsp off and when its object
// goes.
#include "maxhost/sound_file.h"
#include "host_capture.h"
#include "signal_test_classes.h"

#include <cmath>
#include <cstdio>
#include <string>

using namespace dsptest;

namespace {

class Recorder : public HostCapture {
protected:
    // One file per test: ctest runs them side by side.
    std::string path = ::testing::TempDir() + "maxhost_record_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav";
    void TearDown() override {
        maxhost_dsp_stop();
        std::remove(path.c_str());
        HostCapture::TearDown();
    }
};

TEST_F(Recorder, WritesEverySampleAsFloatsAtTheSampleRate) {
    TestSig *src = makeSig("src", 0, 1, 0.5);
    src->ramp = true;
    const char *why = nullptr;
    // Opened with audio off, the file takes the rate audio then starts at.
    ASSERT_EQ(maxhost_record_start(obj(src), 0, path.c_str(), &why), MAX_ERR_NONE) << why;
    ASSERT_EQ(maxhost_dsp_start(22050, 4), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(2);
    src->value = std::nan("");
    maxhost_dsp_run_vectors(1);
    src->value = HUGE_VAL;
    maxhost_dsp_run_vectors(1);
    ASSERT_EQ(maxhost_record_stop(obj(src), 0, &why), MAX_ERR_NONE) << why;
    EXPECT_NE(maxhost_record_stop(obj(src), 0, &why), MAX_ERR_NONE);
    auto read = maxhost::readSoundFile<double>(path);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.contents.sampleRate, 22050.);
    EXPECT_EQ(read.contents.channelCount, 1);
    ASSERT_EQ(read.contents.frameCount, 16);
    EXPECT_EQ(read.contents.format, maxhost::SampleFormat::Float32);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(read.contents.at(i, 0), 0.5 + i);
    EXPECT_TRUE(std::isnan(read.contents.at(8, 0)));
    EXPECT_TRUE(std::isinf(read.contents.at(12, 0)));
    object_free(src);
}

TEST_F(Recorder, AFileIsFinishedWhenAudioStopsOrItsObjectGoes) {
    for (bool freeObject : {false, true}) {
        TestSig *src = makeSig("src", 0, 1, 1.);
        ASSERT_EQ(maxhost_dsp_start(1000, 8), MAX_ERR_NONE);
        ASSERT_EQ(maxhost_record_start(obj(src), 0, path.c_str(), nullptr), MAX_ERR_NONE);
        maxhost_dsp_run_vectors(3);
        if (freeObject)
            object_free(src);
        else
            maxhost_dsp_stop();
        auto read = maxhost::readSoundFile<double>(path);
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(read.contents.frameCount, 24);
        if (!freeObject) {
            EXPECT_NE(maxhost_record_stop(obj(src), 0, nullptr), MAX_ERR_NONE);
            object_free(src);
        }
        maxhost_dsp_stop();
    }
}

} // namespace
