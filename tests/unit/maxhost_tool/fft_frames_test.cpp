// The short-time spectrum under pfft~: window shapes, layouts it refuses, and frames passed
// through, scaled or split that must come back as the input delayed by the FFT size.
#include "fft/fft_frames.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace maxhost_tool {
namespace {

// Each window is periodic over its length: 64 values have their peak at index 32 and index 1
// mirrors index 63, so index 0 has no twin at the end. Blackman at a quarter, for one, is 0.42 -
// 0.5 * 0 - 0.08 = 0.34.
TEST(FftWindow, ShapesHaveTheirValuesAtTheStartQuarterAndMiddle) {
    const struct {
        const char *name;
        double start, quarter, middle;
    } cases[] = {
        {"hanning", 0.0, 0.5, 1.0},  {"hamming", 0.08, 0.54, 1.0}, {"blackman", 0.0, 0.34, 1.0},
        {"triangle", 0.0, 0.5, 1.0}, {"square", 1.0, 1.0, 1.0},    {"nofft", 1.0, 1.0, 1.0},
    };
    for (const auto &c : cases) {
        FftWindow shape = FftWindow::square;
        ASSERT_TRUE(fftWindowNamed(c.name, shape)) << c.name;
        EXPECT_STREQ(fftWindowName(shape), c.name);
        const std::vector<double> w = fftWindowValues(shape, 64);
        EXPECT_NEAR(w[0], c.start, 1e-12) << c.name;
        EXPECT_NEAR(w[16], c.quarter, 1e-12) << c.name;
        EXPECT_NEAR(w[32], c.middle, 1e-12) << c.name;
        EXPECT_NEAR(w[1], w[63], 1e-12) << c.name << " is symmetric about its middle";
    }
    // A name that isn't known must leave the caller's shape as it was, and the start of a known
    // name doesn't count as a match. Hamming is set beforehand so that a silent fall back to
    // square would show.
    FftWindow shape = FftWindow::hamming;
    EXPECT_FALSE(fftWindowNamed("hann", shape));
    EXPECT_EQ(shape, FftWindow::hamming);
}

// Sizes and overlaps must be powers of two: 500 is refused although an overlap of 2 divides it.
// 16384 passes and 32768 doesn't. The hop, size / overlap, may go down to one sample, as in {2,
// 2}, but 512 with 1024 would make it less than one.
TEST(FftLayout, RefusesSizesOverlapsAndOnsetsThatCannotRun) {
    const struct {
        long size, overlap, onset;
        bool ok;
    } cases[] = {
        {512, 2, 0, true},     {2, 1, 0, true},      {16384, 4, 64, true}, {2, 2, 0, true},
        {500, 2, 0, false},    {0, 1, 0, false},     {-512, 2, 0, false},  {1, 1, 0, false},
        {32768, 2, 0, false},  {512, 3, 0, false},   {512, 0, 0, false},   {512, -2, 0, false},
        {512, 1024, 0, false}, {512, 2, -64, false},
    };
    for (const auto &c : cases) {
        FftLayout layout;
        layout.fftSize = c.size;
        layout.overlap = c.overlap;
        layout.onset = c.onset;
        EXPECT_EQ(fftLayoutProblem(layout).empty(), c.ok)
            << c.size << " " << c.overlap << " " << c.onset << ": " << fftLayoutProblem(layout);
    }
}

// Runs a signal through the frames in vectors of `vector` samples, with `frame` between.
std::vector<double> run(FftFrames &frames, const std::vector<double> &input, long vector,
                        void (*frame)(void *), void *context) {
    std::vector<double> output(input.size());
    // The vector must divide the input's length, because the last call would otherwise read and
    // write past the ends. The output is as long as the input, so the last fftSize samples put in
    // never come out.
    for (std::size_t at = 0; at < input.size(); at += static_cast<std::size_t>(vector)) {
        const double *in[] = {input.data() + at};
        double *out[] = {output.data() + at};
        frames.process(in, out, vector, frame, context);
    }
    return output;
}

// Handed to the callback as its void context. It borrows the frames, so they must outlive the run,
// and bins must come from the layout they were prepared with.
struct PassThrough {
    FftFrames *frames;
    long bins;
    double gain;
};

void passBins(void *context) {
    auto *p = static_cast<PassThrough *>(context);
    for (long k = 0; k < p->bins; ++k) {
        p->frames->synthesisReal(0)[k] = p->gain * p->frames->analysisReal(0)[k];
        p->frames->synthesisImag(0)[k] = p->gain * p->frames->analysisImag(0)[k];
    }
}

// Cosines at whole bins of the frame: a windowed frame of them has nothing at Nyquist, which
// the half spectrum drops, so the half spectrum gives them back exactly too.
double binSignal(long n, long fftSize) {
    // t turns once per frame, so the signal sits at bins 3, 7 and 0. A window spreads each into
    // its neighbours: at size 16 Nyquist is bin 8, and a hanning window would spread bin 7 into
    // it, so that size is used here only with the square window.
    const double t = 2.0 * M_PI * static_cast<double>(n) / static_cast<double>(fftSize);
    return 0.5 * std::cos(3 * t + 0.3) + 0.25 * std::sin(7 * t) + 0.125;
}

// Anything at all, for the full spectrum, which keeps every bin.
double anySignal(long n) {
    // The integer term jumps about with a period of 13 samples, which fits no power-of-two frame.
    // That spreads energy over the whole spectrum, yet every run sees the same values.
    return std::sin(0.37 * static_cast<double>(n)) + 0.5 * std::cos(2.9 * static_cast<double>(n)) +
           ((n * 7919) % 13) / 13.0 - 0.5;
}

TEST(FftFrames, FramesPassedThroughGiveTheInputDelayedByTheFftSize) {
    const struct {
        FftWindow in, out;
        // Vectors fall on both sides of the hop. Size 64 with overlap 4 hops by 16, so a vector of
        // 128 holds eight hops in one call, while a vector of 1 with a hop of 32 needs 32 calls
        // for each.
        long size, overlap, vector;
        bool full;
        double gain;
    } cases[] = {
        {FftWindow::hanning, FftWindow::hanning, 64, 2, 16, false, 1.0},
        {FftWindow::hanning, FftWindow::hanning, 64, 4, 64, false, 1.0},
        {FftWindow::hanning, FftWindow::square, 64, 2, 1, false, 1.0},
        {FftWindow::hamming, FftWindow::hamming, 32, 1, 8, false, 1.0},
        {FftWindow::blackman, FftWindow::blackman, 64, 4, 128, false, 0.5},
        {FftWindow::square, FftWindow::square, 16, 1, 4, false, 2.0},
        {FftWindow::triangle, FftWindow::triangle, 64, 8, 32, true, 1.0},
        {FftWindow::hanning, FftWindow::hanning, 64, 2, 16, true, -1.0},
        {FftWindow::square, FftWindow::hanning, 128, 16, 2, true, 1.0},
        {FftWindow::nofft, FftWindow::nofft, 32, 4, 8, false, 1.0},
        {FftWindow::nofft, FftWindow::nofft, 32, 1, 32, true, 0.25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(fftWindowName(c.in)) + " -> " + fftWindowName(c.out) + ", size " +
                     std::to_string(c.size) + " overlap " + std::to_string(c.overlap) + " vector " +
                     std::to_string(c.vector) + (c.full ? " full" : " half"));
        FftLayout layout;
        layout.fftSize = c.size;
        layout.overlap = c.overlap;
        layout.fullSpectrum = c.full;
        FftFrames frames;
        ASSERT_TRUE(frames.prepare(layout, 1, {{0, c.in}}, {c.out}));
        // Hanning, blackman and triangle are zero at their first place, so they appear here only
        // with an overlap of at least 2, where another frame covers that place. The cases with
        // overlap 1 use windows without a zero.
        EXPECT_EQ(frames.uncoveredPlaces(), 0);
        // Without an FFT the two halves of the frame carry all its samples, so nothing is lost
        // even when the full spectrum is off.
        const bool anything = c.full || c.in == FftWindow::nofft;
        std::vector<double> input(static_cast<std::size_t>(c.size * 8));
        for (std::size_t n = 0; n < input.size(); ++n)
            input[n] = anything ? anySignal(static_cast<long>(n))
                                : binSignal(static_cast<long>(n), c.size);
        PassThrough pass{&frames, layout.bins(), c.gain};
        const std::vector<double> output = run(frames, input, c.vector, passBins, &pass);
        // In the half spectrum, the frames that hold the signal's sudden start have something
        // at Nyquist, which is dropped: compared from the first output all of whose frames
        // began after the start.
        const std::size_t from = anything ? 0 : static_cast<std::size_t>(2 * c.size);
        for (std::size_t n = from; n < output.size(); ++n) {
            // The test on n comes first because the index is unsigned and n - c.size would wrap
            // during the first fftSize samples, where silence is expected.
            const double expected =
                n < static_cast<std::size_t>(c.size) ? 0.0 : c.gain * input[n - c.size];
            ASSERT_NEAR(output[n], expected, 1e-12) << "sample " << n;
        }
    }
}

TEST(FftFrames, InputAndOutputMayShareMemory) {
    FftLayout layout;
    layout.fftSize = 16;
    layout.overlap = 2;
    layout.fullSpectrum = true;
    FftFrames frames;
    ASSERT_TRUE(frames.prepare(layout, 1, {{0, FftWindow::hanning}}, {FftWindow::hanning}));
    // The samples in io are overwritten as the loop goes, so input keeps the copy to compare with.
    std::vector<double> io(64), input(64);
    for (std::size_t n = 0; n < io.size(); ++n)
        io[n] = input[n] = anySignal(static_cast<long>(n));
    PassThrough pass{&frames, layout.bins(), 1.0};
    for (std::size_t at = 0; at < io.size(); at += 8) {
        double *v[] = {io.data() + at};
        frames.process(v, v, 8, passBins, &pass);
    }
    for (std::size_t n = 16; n < io.size(); ++n)
        ASSERT_NEAR(io[n], input[n - 16], 1e-12) << "sample " << n;
}

TEST(FftFrames, BinsAreThePlainSumOfTheWindowedFrame) {
    FftLayout layout;
    layout.fftSize = 64;
    layout.overlap = 1;
    FftFrames frames;
    ASSERT_TRUE(frames.prepare(layout, 1, {{0, FftWindow::square}}, {FftWindow::square}));
    std::vector<double> input(64);
    for (std::size_t n = 0; n < input.size(); ++n)
        input[n] = std::cos(2.0 * M_PI * 4.0 * static_cast<double>(n) / 64.0);
    // With no callback the frame is still analysed, and its spectrum stays readable after the
    // call. The 64 samples complete exactly one frame.
    run(frames, input, 64, nullptr, nullptr);
    for (long k = 0; k < layout.bins(); ++k) {
        // The forward transform isn't divided by the size: a unit cosine of four whole cycles sums
        // to 64 / 2 = 32 at bin 4.
        EXPECT_NEAR(frames.analysisReal(0)[k], k == 4 ? 32.0 : 0.0, 1e-9) << "bin " << k;
        EXPECT_NEAR(frames.analysisImag(0)[k], 0.0, 1e-9) << "bin " << k;
        EXPECT_EQ(frames.binIndex()[k], static_cast<double>(k));
    }
}

TEST(FftFrames, NoFftSplitsTheFrameIntoItsHalves) {
    FftLayout layout;
    layout.fftSize = 8;
    layout.overlap = 1;
    FftFrames frames;
    ASSERT_TRUE(frames.prepare(layout, 1, {{0, FftWindow::nofft}}, {FftWindow::nofft}));
    const std::vector<double> ramp = {1, 2, 3, 4, 5, 6, 7, 8};
    run(frames, ramp, 8, nullptr, nullptr);
    for (long k = 0; k < 4; ++k) {
        // Compared exactly, since the samples are only moved: 1 to 4 become the real part and 5 to
        // 8 the imaginary part.
        EXPECT_EQ(frames.analysisReal(0)[k], ramp[static_cast<std::size_t>(k)]);
        EXPECT_EQ(frames.analysisImag(0)[k], ramp[static_cast<std::size_t>(k + 4)]);
    }
}

TEST(FftFrames, TheOnsetPutsOffTheFramesButNotTheLatency) {
    FftLayout layout;
    layout.fftSize = 32;
    layout.overlap = 4;
    layout.onset = 8;
    FftFrames frames;
    ASSERT_TRUE(frames.prepare(layout, 1, {{0, FftWindow::hanning}}, {FftWindow::hanning}));
    std::vector<double> input(256);
    for (std::size_t n = 0; n < input.size(); ++n)
        input[n] = binSignal(static_cast<long>(n), 32);
    long frameCount = 0;
    // The callback is a plain function pointer, so its lambda can't capture anything and the
    // counter has to travel in the context.
    struct Count {
        PassThrough pass;
        long *count;
    } count{{&frames, layout.bins(), 1.0}, &frameCount};
    const auto countAndPass = [](void *context) {
        auto *c = static_cast<Count *>(context);
        ++*c->count;
        passBins(&c->pass);
    };
    const std::vector<double> output = run(frames, input, 4, countAndPass, &count);
    // With a hop of 32 / 4 = 8, frames fall after 16, 24 and so on up to 256 samples, which makes
    // 31.
    EXPECT_EQ(frameCount, (256 - 8) / 8); // the first after 8 + 8 samples, then every 8
    // Output 72 is input 40, whose frames begin at input 9 or later, clear of the sudden start
    // that the half spectrum can't give back.
    for (std::size_t n = 32 + 8 + 32; n < output.size(); ++n)
        ASSERT_NEAR(output[n], input[n - 32], 1e-12) << "sample " << n;
}

// With overlap 1 no second frame covers the place where hanning is zero, so undoing the window
// there would mean dividing by zero.
TEST(FftFrames, PlacesNoWindowCoversGiveZeroInsteadOfInfinity) {
    FftLayout layout;
    layout.fftSize = 16;
    layout.overlap = 1;
    FftFrames frames;
    ASSERT_TRUE(frames.prepare(layout, 1, {{0, FftWindow::hanning}}, {FftWindow::hanning}));
    EXPECT_EQ(frames.uncoveredPlaces(), 1); // the hanning window's zero at the frame's start
    std::vector<double> input(64, 1.0);
    PassThrough pass{&frames, layout.bins(), 1.0};
    const std::vector<double> output = run(frames, input, 16, passBins, &pass);
    // The tolerance is wider than elsewhere because undoing a small window value magnifies
    // rounding: at place 1 hanning is about 0.038, and applied twice about 0.0014.
    for (std::size_t n = 16; n < output.size(); ++n)
        ASSERT_NEAR(output[n], n % 16 == 0 ? 0.0 : 1.0, 1e-9) << "sample " << n;
}

TEST(FftFrames, ResetForgetsTheHistory) {
    FftLayout layout;
    layout.fftSize = 16;
    layout.overlap = 2;
    FftFrames frames;
    ASSERT_TRUE(frames.prepare(layout, 1, {{0, FftWindow::hanning}}, {FftWindow::hanning}));
    PassThrough pass{&frames, layout.bins(), 1.0};
    // Three hops of ones leave samples in the history and output still waiting to come out. With a
    // delay of 16, they would show up in the next run if reset kept them.
    run(frames, std::vector<double>(24, 1.0), 8, passBins, &pass);
    frames.reset();
    const std::vector<double> output =
        run(frames, std::vector<double>(16, 0.0), 8, passBins, &pass);
    // Exact equality holds because zeros stay zero through the transform. The frames must also
    // work again after reset without another prepare.
    for (double v : output)
        EXPECT_EQ(v, 0.0);
}

} // namespace
} // namespace maxhost_tool
