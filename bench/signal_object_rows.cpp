// The table of the per-object signal benchmark (signal_object_rows.h). Each row's floor is
// what the object's perform routine computes per vector of 64, as a plain loop in double, its
// state captured in the lambda and copied into locals for the vector (as a perform routine
// keeps it: the outputs could otherwise alias it). Where no plain loop says the same (poly~,
// fft~), the floor is the nearest one that does, and the row's note says which.
//
// A new signal class is one more line in signalRows(), e.g. a clip~ fed by a phasor~:
//   {"clip~", "clip~ 0.2 0.8", {phasorFeed(3, 0)}, map1([](double a) { return std::clamp(a, 0.2, 0.8); })},
// map1/map2 make the sample-by-sample floors; a stateful one is written as
//   [] { double kept = 0; return [kept](const double *const *in, double *const *out) mutable {...}; }
// Feeds: sigFeed(VALUE, INLET), phasorFeed(HZ, INLET), noiseFeed(INLET); a buffer~ reader takes
// `buffer` as its setup (the buffer~ "sigbench", one second); messages such as "start" follow.
#include "signal_object_rows.h"

#include "audio_floor.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>

namespace bench {

// std::to_string writes six decimals, so 0.25 becomes "sig~ 0.250000". The box gets that text
// while the floor gets the number itself, so the two inputs agree only for values that six
// decimals can hold.
Feed sigFeed(double value, long inlet) {
    return {"sig~ " + std::to_string(value), inlet, FeedKind::Constant, value};
}
// The frequency goes to the box as text and to the floor as the feed's value, from which
// FloorInputs steps its own phase by value / kAudioRate per sample. The floor's ramp therefore has
// the same slope as the host's, though not the same phase at each vector.
Feed phasorFeed(double hz, long inlet) {
    return {"phasor~ " + std::to_string(hz), inlet, FeedKind::Ramp, hz};
}
// The value 0 has no part in a Noise feed: FloorInputs draws its samples from its own generator,
// uniform between -1 and 1. The floor sees the same kind of input as the object, not the same
// samples.
Feed noiseFeed(long inlet) {
    return {"noise~", inlet, FeedKind::Noise, 0};
}

namespace {

// Used as the length of every loop below and as the unit in which the block-based floors (fftLoop,
// pfftLoop) fill their frames, so their sizes have to stay multiples of it.
constexpr int N = kAudioVector;
// Has to agree with the length in kBuffer at the benchmark's rate: 1000 ms at 44100 Hz is 44100
// frames. The floors size their own sample arrays from this number and do not ask the host for the
// buffer's length.
constexpr long kBufferFrames = 44100; // "buffer~ sigbench 1000": one second, one channel
// The name "sigbench" is repeated in the object text of each buffer row in signalRows(), so
// renaming it here means changing those rows too.
const char *const kBuffer = "buffer~ sigbench 1000";

// A floor filling out[0] with `value`, reading no input.
FloorMaker constant(double value) {
    // Two levels, as in every maker here: the outer lambda builds a loop with fresh state, the
    // inner one computes one vector per call. runGraph calls the outer one once per graph, before
    // its timed bursts, so allocation and coefficient work placed there stays out of the floor's
    // time.
    return [value] {
        return [value](const double *const *, double *const *out) {
            for (int i = 0; i < N; ++i)
                out[0][i] = value;
        };
    };
}

// A floor writing out[0][i] = f(in[0][i]).
template <typename F>
FloorMaker map1(F f) {
    // F is a template parameter rather than a std::function, so the compiler can inline f into the
    // loop over the vector; an indirect call per sample would raise the floor and make the ratios
    // look better than they are.
    return [f] {
        return [f](const double *const *in, double *const *out) {
            for (int i = 0; i < N; ++i)
                out[0][i] = f(in[0][i]);
        };
    };
}

// A floor writing out[0][i] = f(in[0][i], in[1][i]).
template <typename F>
FloorMaker map2(F f) {
    // in[0] and in[1] are the row's first and second input channels in the order of its feeds,
    // whatever inlets those feeds are connected to. For the "-~" row that makes a the phasor and b
    // the 0.25.
    return [f] {
        return [f](const double *const *in, double *const *out) {
            for (int i = 0; i < N; ++i)
                out[0][i] = f(in[0][i], in[1][i]);
        };
    };
}

// `channels` vectors copied from the inputs to the outputs, as the mc. objects move channels.
FloorMaker copyChannels(int channels) {
    // Reads in[0] up to in[channels - 1], so the row's feeds must supply at least that many
    // channels between them, and `channels` must not exceed kFloorOutputs, the number of output
    // vectors runGraph provides.
    return [channels] {
        return [channels](const double *const *in, double *const *out) {
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < N; ++i)
                    out[c][i] = in[c][i];
        };
    };
}

// `channels` vectors summed into a bus (what a dac~ does when it writes a file).
FloorMaker addIntoBus(int channels) {
    return [channels] {
        // Starts at zero and is held by a shared_ptr, so copies of the loop add into one bus, and
        // a lambda that is not mutable can still write to it.
        auto bus = std::make_shared<std::vector<double>>(static_cast<size_t>(N * channels));
        return [channels, bus](const double *const *in, double *const *out) {
            // Channels lie one after another in the bus, N samples each: sample 5 of channel 1 is
            // at 64 + 5 = 69. The sums carry on from vector to vector, since nothing clears the
            // bus between calls.
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < N; ++i)
                    (*bus)[static_cast<size_t>(c * N + i)] += in[c][i];
            // Brings a result of the summing out to where runGraph's DoNotOptimize sees it.
            out[0][0] = (*bus)[0];
        };
    };
}

// `count` table oscillators at `hz` (cycle~'s 512-point cosine, linear interpolation).
FloorMaker oscillators(int count, double hz) {
    return [count, hz] {
        // The bank is made by copying one oscillator `count` times, so all start in the same state
        // and run at the same frequency. Each renders into its own output vector, which limits
        // `count` to kFloorOutputs.
        auto bank = std::make_shared<std::vector<FloorOscillator>>(static_cast<size_t>(count),
                                                                   FloorOscillator(hz));
        return [bank](const double *const *, double *const *out) {
            for (size_t c = 0; c < bank->size(); ++c)
                (*bank)[c].render(out[c]);
        };
    };
}

// Needs a frequency from 0 up to the sample rate: the step is then at most 1 and a single
// subtraction brings the phase back below 1. At 440 Hz the step is 440 / 44100, about 0.00998, so
// the phase wraps about every 100 samples.
FloorMaker phasorLoop(double hz) {
    return [hz] {
        double kept = 0;
        const double step = hz / kAudioRate;
        return [kept, step](const double *const *, double *const *out) mutable {
            double phase = kept;
            for (int i = 0; i < N; ++i) {
                // Written before the step is added, so the first sample of a new loop is 0.
                out[0][i] = phase;
                phase += step;
                if (phase >= 1)
                    phase -= 1;
            }
            kept = phase;
        };
    };
}

// A linear congruential generator: the multiplication and addition wrap modulo 2^64, which
// unsigned arithmetic guarantees. The seed is fixed, so each new loop gives the same sequence.
FloorMaker noiseLoop() {
    return [] {
        std::uint64_t kept = 1;
        return [kept](const double *const *, double *const *out) mutable {
            std::uint64_t state = kept;
            for (int i = 0; i < N; ++i) {
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                // Takes the upper 32 bits, because the low bits of such a generator repeat with
                // short periods, and reads them as a signed number. Dividing by 2^31 then gives -1
                // for the smallest value and just under 1 for the largest.
                const auto high =
                    static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32));
                out[0][i] = static_cast<double>(high) * (1.0 / 2147483648.0);
            }
            kept = state;
        };
    };
}

// A linear ramp from 0 to 1 over `ms` (line~ and number~ ramping).
FloorMaker rampLoop(double ms) {
    // The loop has no end test and would go on past 1 after `ms`, so the row asks for a ramp
    // longer than the run. 100000 ms is 4410000 samples, while runGraph's 200 bursts of 64 vectors
    // of 64 come to 819200.
    return [ms] {
        double kept = 0;
        const double step = 1.0 / (ms * kAudioRate / 1000);
        return [kept, step](const double *const *, double *const *out) mutable {
            double value = kept;
            for (int i = 0; i < N; ++i) {
                out[0][i] = value;
                value += step;
            }
            kept = value;
        };
    };
}

// Each output moves the fraction a0 of the way from the last output to the input. At 1000 Hz a0 is
// sin(0.1425), about 0.142, so a step from 0 to 1 gives 0.142 and then about 0.264.
FloorMaker onepoleLoop(double hz) {
    return [hz] {
        const double a0 = std::sin(hz * M_PI / (kAudioRate / 2));
        double kept = 0;
        return [a0, kept](const double *const *in, double *const *out) mutable {
            double y = kept;
            for (int i = 0; i < N; ++i) {
                y = y + a0 * (in[0][i] - y);
                out[0][i] = y;
            }
            kept = y;
        };
    };
}

// Direct form with two past inputs and two past outputs. The feedback terms are subtracted, so b1
// = -0.5 in the biquad~ row adds half of the previous output.
FloorMaker biquadLoop(double a0, double a1, double a2, double b1, double b2) {
    return [=] {
        double kept[4] = {0, 0, 0, 0};
        return [=](const double *const *in, double *const *out) mutable {
            double x1 = kept[0], x2 = kept[1], y1 = kept[2], y2 = kept[3];
            for (int i = 0; i < N; ++i) {
                const double x = in[0][i];
                const double y = a0 * x + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
                // The older sample is overwritten first in both pairs; the other way round x2
                // would receive the current input and a whole sample of delay would be lost.
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                out[0][i] = y;
            }
            kept[0] = x1, kept[1] = x2, kept[2] = y1, kept[3] = y2;
        };
    };
}

// Two poles with their coefficients fixed (lores~ with number parameters: once per vector).
FloorMaker loresLoop(double hz, double resonance) {
    return [=] {
        // The factor 0.99 keeps the divisor above zero up to a resonance of 1, where q reaches
        // 0.75 / 0.01 = 75. At 0.5 it is 0.75 / 0.505, about 1.49.
        const double w = 2 * M_PI * hz / kAudioRate, q = 0.75 / (1 - 0.99 * resonance);
        const double r = std::exp(-w / (2 * q));
        // The poles sit at radius r and angle w. Choosing g as 1 - c1 - c2 makes the gain 1 for a
        // constant input: with y settled at x, y = g * x + (c1 + c2) * y holds exactly.
        const double c1 = 2 * r * std::cos(w), c2 = -r * r, g = 1 - c1 - c2;
        double kept[2] = {0, 0};
        return [=](const double *const *in, double *const *out) mutable {
            double y1 = kept[0], y2 = kept[1];
            for (int i = 0; i < N; ++i) {
                const double y = g * in[0][i] + c1 * y1 + c2 * y2;
                out[0][i] = y;
                y2 = y1;
                y1 = y;
            }
            kept[0] = y1, kept[1] = y2;
        };
    };
}

FloorMaker resonLoop(double gain, double cf, double q) {
    return [=] {
        // cf / q is the bandwidth in Hz, and a narrower band puts the poles closer to the unit
        // circle. For the row's 1000 Hz and q of 10 it is 100 Hz and r is about 0.993. q must not
        // be zero.
        const double r = std::exp(-M_PI * (cf / q) / kAudioRate);
        const double c1 = 2 * r * std::cos(2 * M_PI * cf / kAudioRate), c2 = -r * r;
        double kept[4] = {0, 0, 0, 0};
        return [=](const double *const *in, double *const *out) mutable {
            double x1 = kept[0], x2 = kept[1], y1 = kept[2], y2 = kept[3];
            for (int i = 0; i < N; ++i) {
                const double x = in[0][i];
                // Uses the input now and two samples back; the input in between has no term, yet
                // x1 must still be kept because it becomes x2 on the next sample.
                const double y = gain * (x - r * x2) + c1 * y1 + c2 * y2;
                out[0][i] = y;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
            }
            kept[0] = x1, kept[1] = x2, kept[2] = y1, kept[3] = y2;
        };
    };
}

FloorMaker svfLoop(double hz, double resonance) {
    return [=] {
        // g is the cutoff warped by the tangent, so hz has to stay below half the sample rate,
        // where the tangent has its pole. k is the damping: 2 at resonance 0 and 0 at resonance 1,
        // where the filter no longer loses energy.
        const double g = std::tan(M_PI * hz / kAudioRate), k = 2 - 2 * resonance;
        // The band output depends on itself within the same sample. Solving that equation by hand
        // gives the divisor 1 + g * (g + k), which is constant for fixed parameters, so the loop
        // needs no division. At 1000 Hz and 0.5, g is about 0.0714, k is 1 and a1 about 0.929.
        const double a1 = 1 / (1 + g * (g + k));
        double kept[2] = {0, 0};
        return [=](const double *const *in, double *const *out) mutable {
            double s1 = kept[0], s2 = kept[1];
            for (int i = 0; i < N; ++i) {
                const double v0 = in[0][i];
                const double v3 = v0 - s2;
                const double v1 = a1 * (s1 + g * v3);
                const double v2 = s2 + g * v1;
                // The two integrator states move on only after v1 and v2 are known, since both are
                // computed from the old states.
                s1 = 2 * v1 - s1;
                s2 = 2 * v2 - s2;
                // The four outputs are, in order, low, high, band and notch; the notch is the sum
                // of the low and the high.
                out[0][i] = v2;
                out[1][i] = v0 - k * v1 - v2;
                out[2][i] = v1;
                out[3][i] = v0 - k * v1;
            }
            kept[0] = s1, kept[1] = s2;
        };
    };
}

// A ring of a power of two written each sample and read `delay` samples back.
FloorMaker delayLoop(long size, long delay) {
    return [=] {
        auto ring = std::make_shared<std::vector<double>>(static_cast<size_t>(size));
        // Works as a wrap only when size is a power of two. The delay must also be smaller than
        // size, as the mask would fold a longer one back to a shorter delay.
        const long mask = size - 1;
        long kept = 0;
        return [=](const double *const *in, double *const *out) mutable {
            double *m = ring->data();
            long write = kept;
            for (int i = 0; i < N; ++i) {
                // Written before the read, so a delay of 0 would return the current input. For the
                // 1024-sample ring, write position 0 and delay 100 give (0 - 100) & 1023 = 924,
                // the slot written 100 samples earlier.
                m[write] = in[0][i];
                out[0][i] = m[(write - delay) & mask];
                write = (write + 1) & mask;
            }
            kept = write;
        };
    };
}

// An in-place radix-2 complex transform of `size` points (a power of two), the sign of the
// exponent given.
class PlainFft {
public:
    // Half a turn of factors is enough, as the butterflies get the other half by subtracting
    // instead of adding. They are computed once here so that transform() does no trigonometry. The
    // size must be a power of two and match the array later passed to transform().
    explicit PlainFft(int size) : size_(size), twiddles_(static_cast<size_t>(size / 2)) {
        for (int k = 0; k < size / 2; ++k)
            twiddles_[static_cast<size_t>(k)] = std::polar(1.0, -2 * M_PI * k / size);
    }
    // Neither direction scales its result, so a forward transform followed by an inverse one
    // returns the input multiplied by size. The array is changed in place, and the object itself
    // stays unmodified.
    void transform(std::vector<std::complex<double>> &a, bool inverse) const {
        const int n = size_;
        // Reorders the array by reversed index bits, which the in-place butterflies need as their
        // starting order. j counts in bit-reversed form: for 8 points it runs 4, 2, 6, 1, 5, 3, 7
        // while i runs from 1 to 7.
        for (int i = 1, j = 0; i < n; ++i) {
            int bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            // The carry stops at the first clear bit from the top, which is set here after the set
            // bits above it have been cleared.
            j ^= bit;
            // Each pair comes up twice, once from either side; swapping only when i is the smaller
            // keeps the second visit from undoing the first. For 8 points this swaps 1 with 4 and
            // 3 with 6.
            if (i < j)
                std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
        }
        for (int len = 2; len <= n; len <<= 1) {
            // Shorter stages pick every stride-th factor from the one table. With 8 points, the
            // stage of length 4 has stride 2 and uses entries 0 and 2.
            const int stride = n / len;
            for (int i = 0; i < n; i += len)
                for (int k = 0; k < len / 2; ++k) {
                    std::complex<double> w = twiddles_[static_cast<size_t>(k * stride)];
                    // The table holds the forward factors, with a negative exponent; the conjugate
                    // turns the sign for the inverse, so one table serves both directions.
                    if (inverse)
                        w = std::conj(w);
                    auto &u = a[static_cast<size_t>(i + k)];
                    auto &v = a[static_cast<size_t>(i + k + len / 2)];
                    // Kept in a temporary because both results need the old u and the product: v
                    // must be written from u before u is increased.
                    const std::complex<double> t = v * w;
                    v = u - t;
                    u += t;
                }
        }
    }

private:
    // Kept as a signed int so that the index arithmetic in transform() needs no conversions until
    // the array is accessed.
    int size_;
    std::vector<std::complex<double>> twiddles_;
};

// fft~/ifft~ POINTS: each vector's input gathered into the frame, the last frame's bins sent
// out over the vector (real, imaginary, bin index), the transform run when a frame is full.
FloorMaker fftLoop(int points, bool inverse) {
    return [=] {
        // Made once per loop, so the factors and both arrays are ready before timing starts.
        // `points` has to be a multiple of N: the loop always fills a whole vector and compares
        // fill with points only at its end.
        auto fft = std::make_shared<PlainFft>(points);
        auto frame =
            std::make_shared<std::vector<std::complex<double>>>(static_cast<size_t>(points));
        auto bins =
            std::make_shared<std::vector<std::complex<double>>>(static_cast<size_t>(points));
        int fill = 0;
        return [=](const double *const *in, double *const *out) mutable {
            for (int i = 0; i < N; ++i) {
                const auto at = static_cast<size_t>(fill + i);
                (*frame)[at] = {in[0][i], inverse ? in[1][i] : 0.0};
                // The bins sent out belong to the frame completed before this one, and are zero
                // during the first frame. The output is thus one frame late: 512 samples, or 8
                // vectors, for the rows here.
                out[0][i] = (*bins)[at].real();
                out[1][i] = (*bins)[at].imag();
                out[2][i] = static_cast<double>(fill + i);
            }
            fill += N;
            // An exact comparison suffices because fill grows by N and points is a multiple of N.
            // The heavy work therefore falls on one vector in eight at 512 points, and runGraph's
            // burst of 64 vectors spreads it over the average.
            if (fill == points) {
                fill = 0;
                *bins = *frame;
                // Runs on the copy, as the transform works in place and the frame is about to be
                // filled again by the next vector.
                fft->transform(*bins, inverse);
            }
        };
    };
}

using Samples = std::shared_ptr<std::vector<float>>;
// All samples are zero, and each call makes a separate array, so floors do not see one another's
// writes or touch the host's buffer~. The zeros do not shorten the loops that read them, since
// none branches on a sample's value.
Samples bufferSamples() {
    return std::make_shared<std::vector<float>>(static_cast<size_t>(kBufferFrames));
}

// Positions are held to the first and last frame, then cut to a whole frame without interpolation:
// -3 reads frame 0, 1234.7 reads frame 1234 and 50000 reads frame 44099.
FloorMaker indexLoop() {
    return [] {
        Samples b = bufferSamples();
        return [b](const double *const *in, double *const *out) {
            const double last = static_cast<double>(kBufferFrames - 1);
            for (int i = 0; i < N; ++i) {
                const double v = in[0][i];
                // Starting with v > 0 also sends a NaN to 0, because the comparison is false for
                // it. The limits come before the conversion to an index, which would be undefined
                // for a value out of its range.
                const double held = v > 0 ? (v < last ? v : last) : 0.0;
                out[0][i] = (*b)[static_cast<size_t>(held)];
            }
        };
    };
}

// in[0] is the sample and in[1] the frame to write it to. Unlike indexLoop, a frame outside the
// buffer is skipped and not held to the nearest end.
FloorMaker pokeLoop() {
    return [] {
        Samples b = bufferSamples();
        return [b](const double *const *in, double *const *out) {
            for (int i = 0; i < N; ++i) {
                // The conversion cuts toward zero before the range test, so a position of -0.5
                // counts as frame 0 and is written.
                const auto frame = static_cast<long>(in[1][i]);
                if (frame >= 0 && frame < kBufferFrames)
                    (*b)[static_cast<size_t>(frame)] = static_cast<float>(in[0][i]);
            }
            // One value read back after the loop gives the vector an output that depends on the
            // buffer.
            out[0][0] = (*b)[0];
        };
    };
}

// A position moving by `step` frames per sample through the buffer, going round, read with
// linear interpolation (play~, and with the sync outlet); `cubic` for groove~'s four points.
FloorMaker readerLoop(double step, bool cubic) {
    // The position is put back by one subtraction at most, so step has to lie between 0 and the
    // buffer's length. Both rows use a step of 1; the fraction is then 0 throughout, but the
    // interpolation is still computed as it would be at any speed.
    return [=] {
        Samples b = bufferSamples();
        double kept = 0;
        return [=](const double *const *, double *const *out) mutable {
            const float *s = b->data();
            double position = kept;
            const double whole = static_cast<double>(kBufferFrames);
            for (int i = 0; i < N; ++i) {
                const long j = static_cast<long>(position);
                const double f = position - static_cast<double>(j);
                // The neighbours are held at the buffer's ends and do not wrap: at the last frame,
                // 44099, the next sample is that frame again. This applies to the points before
                // and after in the cubic case as well.
                const long j1 = j + 1 < kBufferFrames ? j + 1 : kBufferFrames - 1;
                if (cubic) {
                    const long j0 = j > 0 ? j - 1 : 0;
                    const long j2 = j1 + 1 < kBufferFrames ? j1 + 1 : kBufferFrames - 1;
                    const double p0 = s[j0], p1 = s[j], p2 = s[j1], p3 = s[j2];
                    // A cubic through the two middle points whose slope at each is half the
                    // difference of that point's neighbours. It gives p1 when f is 0 and p2 when f
                    // is 1, so neighbouring segments join without a jump.
                    out[0][i] =
                        p1 +
                        0.5 * f *
                            (p2 - p0 +
                             f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
                } else {
                    out[0][i] = s[j] + f * (s[j1] - s[j]);
                }
                // The sync value is written for both kinds of reader, before the step, as a
                // fraction of the buffer: 0 for the first sample and always below 1.
                out[1][i] = position / whole;
                position += step;
                if (position >= whole)
                    position -= whole;
            }
            kept = position;
        };
    };
}

// record~: each sample written at the position, going round, the sync outlet its fraction.
FloorMaker recordLoop() {
    // The whole position is an integer that grows by one, so no rounding builds up however long
    // the loop runs.
    return [] {
        Samples b = bufferSamples();
        long kept = 0;
        return [b, kept](const double *const *in, double *const *out) mutable {
            long position = kept;
            for (int i = 0; i < N; ++i) {
                (*b)[static_cast<size_t>(position)] = static_cast<float>(in[0][i]);
                // Advanced before the sync value is written, so the first sample gives 1 / 44100
                // and the sample stored in the last frame gives 0.
                if (++position >= kBufferFrames)
                    position = 0;
                out[0][i] = static_cast<double>(position) / kBufferFrames;
            }
            kept = position;
        };
    };
}

// wave~: a 0..1 phase across the whole buffer, linear interpolation.
FloorMaker waveLoop() {
    // The phase is limited to 0..1 and scaled by the last frame's index, not by the frame count,
    // so 1 lands exactly on frame 44099. A phase of 0.5 gives position 22049.5, halfway between
    // frames 22049 and 22050.
    return [] {
        Samples b = bufferSamples();
        return [b](const double *const *in, double *const *out) {
            const float *s = b->data();
            const double last = static_cast<double>(kBufferFrames - 1);
            for (int i = 0; i < N; ++i) {
                const double p = in[0][i] < 0 ? 0 : (in[0][i] > 1 ? 1 : in[0][i]);
                const double position = p * last;
                const auto j = static_cast<long>(position);
                // At a phase of 1 there is no next frame, so the last one stands for both ends of
                // the interpolation.
                const long j1 = j + 1 < kBufferFrames ? j + 1 : j;
                out[0][i] = s[j] + (position - static_cast<double>(j)) * (s[j1] - s[j]);
            }
        };
    };
}

// The peak carries over from vector to vector without being reset, so it holds the largest
// magnitude since the loop was made. One value per vector goes out, enough to keep the scan from
// being dropped.
FloorMaker peakLoop() {
    return [] {
        double kept = 0;
        return [kept](const double *const *in, double *const *out) mutable {
            double peak = kept;
            for (int i = 0; i < N; ++i) {
                const double a = std::fabs(in[0][i]);
                peak = a > peak ? a : peak;
            }
            kept = peak;
            out[0][0] = peak;
        };
    };
}

// snapshot~: one sample kept per vector.
FloorMaker keepFirst() {
    return [] { return [](const double *const *in, double *const *out) { out[0][0] = in[0][0]; }; };
}

// number~ in monitor mode: its value as a signal, the input's first sample kept.
FloorMaker numberLoop(double value) {
    return [value] {
        return [value](const double *const *in, double *const *out) {
            for (int i = 0; i < N; ++i)
                out[0][i] = value;
            // The only use of the input in this loop; without it the floor would leave out the
            // load that monitoring needs.
            out[1][0] = in[0][0];
        };
    };
}

// thispoly~'s signal: busy while the vector's last sample is not zero.
FloorMaker keepLast() {
    return [] {
        return [](const double *const *in, double *const *out) { out[0][0] = in[0][N - 1] != 0; };
    };
}

// pfft~ SIZE OVERLAP around fftin~ -> fftout~: each hop the last SIZE samples windowed,
// transformed, transformed back, windowed again and added into the output ring.
FloorMaker pfftLoop(int size, int overlap) {
    return [=] {
        // All that lasts between vectors is in one heap object, shared by copies of the loop.
        // `input` and `output` are rings of n samples that use the same index, `fill`.
        struct State {
            PlainFft fft;
            std::vector<double> window, input, output;
            std::vector<std::complex<double>> frame;
            int fill = 0;
            explicit State(int n)
                : fft(n), window(static_cast<size_t>(n)), input(static_cast<size_t>(n)),
                  output(static_cast<size_t>(n)), frame(static_cast<size_t>(n)) {
                // A Hann window that divides by n, not n - 1: 0 at the first point, 1 at the
                // middle (i = 256 for 512), and its next 0 would be the first point of the
                // following frame.
                for (int i = 0; i < n; ++i)
                    window[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
            }
        };
        auto st = std::make_shared<State>(size);
        // The overlap must divide size, and hop must be a multiple of N, because frames are only
        // considered between vectors. 512 with an overlap of 2 gives a hop of 256, one frame every
        // 4 vectors.
        const int hop = size / overlap;
        return [=](const double *const *in, double *const *out) {
            State &s = *st;
            for (int i = 0; i < N; ++i) {
                s.input[static_cast<size_t>(s.fill + i)] = in[0][i];
                out[0][i] = s.output[static_cast<size_t>(s.fill + i)];
                // Each slot is cleared once it has been sent out, since later frames add into it;
                // otherwise the sums of the previous turn round the ring would come back.
                s.output[static_cast<size_t>(s.fill + i)] = 0;
            }
            // Moved on before the transform, so that fill now points at the oldest input sample
            // and at the next output slot to be sent.
            s.fill = (s.fill + N) % size;
            // Only a vector that completes a hop goes on to the transforms; at a hop of 256 the
            // three others in each four end here.
            if (s.fill % hop != 0)
                return;
            for (int i = 0; i < size; ++i) {
                // Unrolls the ring from its oldest sample: with fill at 256, i = 0 reads slot 256
                // and i = 256 reads slot 0. The window then lies over the samples in the order
                // they arrived.
                const auto at = static_cast<size_t>((s.fill + i) % size);
                s.frame[static_cast<size_t>(i)] = s.input[at] * s.window[static_cast<size_t>(i)];
            }
            s.fft.transform(s.frame, false);
            s.fft.transform(s.frame, true);
            for (int i = 0; i < size; ++i) {
                const auto at = static_cast<size_t>((s.fill + i) % size);
                // Added, not assigned, because the slots still hold the tail of the frame before:
                // with an overlap of 2, each output sample is the sum of two frames. Only the real
                // part is used, as the input frame was real.
                s.output[at] +=
                    s.frame[static_cast<size_t>(i)].real() * s.window[static_cast<size_t>(i)];
            }
        };
    };
}

// The floor of the sources that put out silence here (adc~, ezadc~ and click~ with no bang): the
// store of a whole vector still counts as work, unlike in nothing().
FloorMaker zeros() {
    return [] {
        return [](const double *const *, double *const *out) {
            for (int i = 0; i < N; ++i)
                out[0][i] = 0;
        };
    };
}

// A floor that computes nothing: the object's routine is empty (dspstate~).
FloorMaker nothing() {
    return [] { return [](const double *const *, double *const *) {}; };
}

// in[0] is the signal sampled and in[1] the trigger. A new value is taken only when the trigger
// goes from at or below the threshold to above it. The row's 300 Hz phasor does so once per cycle,
// every 147 samples; before the first time the output is 0.
FloorMaker sahLoop(double thresh) {
    return [thresh] {
        double kept[2] = {0, 0};
        return [=](const double *const *in, double *const *out) mutable {
            double previous = kept[0], held = kept[1];
            for (int i = 0; i < N; ++i) {
                const double c = in[1][i];
                if (previous <= thresh && c > thresh)
                    held = in[0][i];
                // Updated on each sample, also when nothing was taken, so that a trigger staying
                // above the threshold counts once.
                previous = c;
                out[0][i] = held;
            }
            kept[0] = previous, kept[1] = held;
        };
    };
}

// Two limits give hysteresis: the output turns 1 at or above hi, returns to 0 at or below lo, and
// keeps its state in between. With 0.3 and 0.7, a phasor sets it at 0.7 and the drop to 0 at the
// wrap clears it.
FloorMaker threshLoop(double lo, double hi) {
    return [=] {
        double kept = 0;
        return [=](const double *const *in, double *const *out) mutable {
            double state = kept;
            for (int i = 0; i < N; ++i) {
                const double v = in[0][i];
                if (state == 0) {
                    if (v >= hi)
                        state = 1;
                } else if (v <= lo) {
                    state = 0;
                }
                out[0][i] = state;
            }
            kept = state;
        };
    };
}

// The difference of the two comparisons is 1 when the input rose, -1 when it fell and 0 when it
// stayed the same, with no branch. The first sample is compared with 0.
FloorMaker changeLoop() {
    return [] {
        double kept = 0;
        return [kept](const double *const *in, double *const *out) mutable {
            double previous = kept;
            for (int i = 0; i < N; ++i) {
                const double v = in[0][i];
                out[0][i] = static_cast<double>((v > previous) - (v < previous));
                previous = v;
            }
            kept = previous;
        };
    };
}

// edge~: whether the input went from zero to not zero or back in the vector (no signal out).
FloorMaker edgeLoop() {
    return [] {
        bool kept = false;
        // `on` starts as false, so an input that is not zero from its very first sample counts as
        // a rise. Both flags start afresh for each vector, while `on` carries over so that a
        // change at the vector's edge is seen.
        return [kept](const double *const *in, double *const *out) mutable {
            bool on = kept, rose = false, fell = false;
            for (int i = 0; i < N; ++i) {
                const bool now = in[0][i] != 0;
                rose |= now && !on;
                fell |= on && !now;
                on = now;
            }
            kept = on;
            out[0][0] = rose || fell;
        };
    };
}

// zerox~: a click of `volume` at each crossing, the last vector's count held on outlet 0.
FloorMaker zeroxLoop(double volume) {
    // A crossing is a change of sign between neighbouring samples, with 0 counted as not negative:
    // going from -0.1 to 0 is a crossing, from 0 to 0.1 is not.
    return [volume] {
        bool kept = false;
        double count = 0;
        return [=](const double *const *in, double *const *out) mutable {
            bool negative = kept;
            long crossings = 0;
            for (int i = 0; i < N; ++i) {
                const bool now = in[0][i] < 0;
                const bool crossed = now != negative;
                negative = now;
                crossings += crossed;
                out[1][i] = crossed ? volume : 0.0;
            }
            kept = negative;
            for (int i = 0; i < N; ++i)
                out[0][i] = count;
            // Set only after outlet 0 has been filled, which is what makes the outlet show the
            // previous vector's count. In the first vector it shows 0.
            count = static_cast<double>(crossings);
        };
    };
}

// Each sample covers 1/up of the distance when rising and 1/down when falling, so neither may be
// 0. With 10 and 20, an input of 1 takes the output from 0 to 0.1 and then 0.19; an input of 0
// after that gives 0.1805.
FloorMaker slideLoop(double up, double down) {
    return [=] {
        double kept = 0;
        return [=](const double *const *in, double *const *out) mutable {
            double y = kept;
            for (int i = 0; i < N; ++i) {
                const double v = in[0][i];
                y = y + (v - y) / (v > y ? up : down);
                out[0][i] = y;
            }
            kept = y;
        };
    };
}

// rampsmooth~: a new straight ramp each time the input changes, of `up` samples when rising.
FloorMaker rampsmoothLoop(long up, long down) {
    return [=] {
        double kept[3] = {0, 0, 0};
        long keptRemaining = 0;
        return [=](const double *const *in, double *const *out) mutable {
            double y = kept[0], target = kept[1], step = kept[2];
            long remaining = keptRemaining;
            for (int i = 0; i < N; ++i) {
                const double v = in[0][i];
                // A change in the middle of a ramp starts a new one from the current output, so
                // the output does not jump. Its full length is counted again from here.
                if (v != target) {
                    target = v;
                    const long n = v > y ? up : down;
                    // At least one sample, which avoids a division by zero and makes a length of 0
                    // or 1 an immediate jump to the target.
                    remaining = n > 1 ? n : 1;
                    step = (v - y) / static_cast<double>(remaining);
                }
                if (remaining > 0) {
                    --remaining;
                    // The last step takes the target itself, so rounding in the added steps does
                    // not remain. Going from 0 to 1 in 10 samples adds 0.1 nine times and then
                    // sets 1.
                    y = remaining > 0 ? y + step : target;
                }
                out[0][i] = y;
            }
            kept[0] = y, kept[1] = target, kept[2] = step;
            keptRemaining = remaining;
        };
    };
}

// gate~ with outlet 1 open: the input there, the other outlets cleared.
FloorMaker gateLoop(int outlets) {
    // The closed outlets are written on every vector, not just once, because that clearing is part
    // of the cost being compared. `outlets` must not exceed kFloorOutputs.
    return [outlets] {
        return [outlets](const double *const *in, double *const *out) {
            for (int i = 0; i < N; ++i)
                out[0][i] = in[0][i];
            for (int c = 1; c < outlets; ++c)
                for (int i = 0; i < N; ++i)
                    out[c][i] = 0;
        };
    };
}

// count~ counting with no maximum: one more each sample.
FloorMaker countLoop() {
    return [] {
        // Counted as an integer and converted for each sample, so a long run loses no steps to
        // rounding.
        long long kept = 0;
        return [kept](const double *const *, double *const *out) mutable {
            long long next = kept;
            for (int i = 0; i < N; ++i)
                out[0][i] = static_cast<double>(next++);
            kept = next;
        };
    };
}

// pink~: 16 rows of white noise, row k drawn again every 2^(k+1) samples, plus a fresh draw.
FloorMaker pinkLoop() {
    return [] {
        // Held on the heap and shared by copies of the loop. `sum` is kept equal to the total of
        // the 16 rows, so a sample costs one row's change and not 16 additions; it starts at 0 to
        // match the zeroed rows.
        struct State {
            std::uint64_t state = 1;
            std::uint32_t counter = 0;
            std::int64_t sum = 0;
            std::int32_t rows[16] = {};
        };
        auto st = std::make_shared<State>();
        return [st](const double *const *, double *const *out) {
            State &s = *st;
            std::uint64_t state = s.state;
            std::uint32_t counter = s.counter;
            std::int64_t sum = s.sum;
            // Advances the local copy of the generator's state through the reference, which is why
            // that copy has to be stored back after the loop.
            const auto draw = [&state] {
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                return static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> 32));
            };
            for (int i = 0; i < N; ++i) {
                ++counter;
                // When the 32-bit counter wraps to 0 it has no set bit, and the search below would
                // not end, so no row is drawn for that sample.
                if (counter != 0) {
                    int k = 0;
                    // The number of trailing zero bits picks the row: counters 1, 2, 3, 4 give
                    // rows 0, 1, 0, 2, and 12 gives row 2. At most one row changes per sample, and
                    // the higher ones more and more rarely.
                    for (std::uint32_t n = counter; !(n & 1u); n >>= 1)
                        ++k;
                    // Counters with 16 or more trailing zeros, one in 65536, have no row, and the
                    // sum stays as it was.
                    if (k < 16) {
                        sum -= s.rows[k];
                        s.rows[k] = draw();
                        sum += s.rows[k];
                    }
                }
                // The sum of 16 rows and the fresh draw is within 17 times 2^31, so this factor
                // keeps the output between -1 and 1. Seventeen such values do not fit in 32 bits,
                // hence the 64-bit sum.
                out[0][i] = static_cast<double>(sum + draw()) * (1.0 / (17.0 * 2147483648.0));
            }
            s.state = state, s.counter = counter, s.sum = sum;
        };
    };
}

// curve~ running one segment from 0 to 1 over `ms` with curve `c`: v0 + dv * expm1(K t) / expm1(K).
FloorMaker curveLoop(double ms, double c) {
    return [=] {
        // For c = 0.5 the bend is 4 * atanh(0.5) = 2 ln 3, so expm1 gives 9 - 1 = 8 and scale is
        // 1/8. Halfway through, the value is (3 - 1) / 8 = 0.25. c has to lie between -1 and 1 and
        // not be 0, where the scale would divide by zero.
        const double bend = 4 * std::atanh(c), scale = 1 / std::expm1(bend);
        const double inverseLength = 1.0 / std::round(ms * kAudioRate / 1000);
        long kept = 0;
        return [=](const double *const *, double *const *out) mutable {
            const long done = kept;
            for (int i = 0; i < N; ++i) {
                // Computed from the sample count and not by adding steps, so no error builds up.
                // The 1 makes the first sample already move and the last one of the segment reach
                // t = 1.
                const double t = static_cast<double>(done + i + 1) * inverseLength;
                out[0][i] = std::expm1(bend * t) * scale;
            }
            kept = done + N;
        };
    };
}

// One cord that carries two channels: the last field makes FloorInputs add two input vectors for
// this single feed. Nothing is connected to the mc.pack~, so the floor's copy of both is a
// constant 0. With two such feeds, in[0] and in[1] come from the first, in[2] and in[3] from the
// second.
Feed mcPackFeed(long inlet) {
    return {"mc.pack~ 2", inlet, FeedKind::Constant, 0, 2};
}

} // namespace

// The fields of a row are its name, object text, feeds, floor, note, setup boxes, messages as
// inlet and text, and a box to connect after it. The order of the feeds decides the floor's in[]
// index, separately from the inlet: selector~ is fed at inlets 1 and 2, yet its floor finds them
// at in[0] and in[1]. `patches` is the folder with the patcher files that the poly~ and pfft~ rows
// name by path.
std::vector<SignalRow> signalRows(const std::string &patches) {
    const std::vector<std::string> buffer{kBuffer};
    // One row per line where it fits, so that a class is one line: clang-format would fold them.
    // clang-format off
    return {
        {"sig~", "sig~ 0.5", {}, constant(0.5)},
        {"+~ (two signals)", "+~", {phasorFeed(3, 0), sigFeed(0.25, 1)}, map2([](double a, double b) { return a + b; })},
        {"+~ 0.25", "+~ 0.25", {phasorFeed(3, 0)}, map1([](double a) { return a + 0.25; })},
        {"-~", "-~", {phasorFeed(3, 0), sigFeed(0.25, 1)}, map2([](double a, double b) { return a - b; })},
        {"*~ (two signals)", "*~", {phasorFeed(3, 0), sigFeed(0.25, 1)}, map2([](double a, double b) { return a * b; })},
        {"*~ 0.5", "*~ 0.5", {phasorFeed(3, 0)}, map1([](double a) { return a * 0.5; })},
        {"/~", "/~", {phasorFeed(3, 0), sigFeed(0.25, 1)}, map2([](double a, double b) { return b != 0 ? a / b : 0.0; })},
        {"/~ 4", "/~ 4", {phasorFeed(3, 0)}, map1([](double a) { return a * 0.25; })},
        {"!-~", "!-~", {phasorFeed(3, 0), sigFeed(0.25, 1)}, map2([](double a, double b) { return b - a; })},
        {"!/~", "!/~", {phasorFeed(3, 0), sigFeed(0.25, 1)}, map2([](double a, double b) { return a != 0 ? b / a : 0.0; })},
        {"cycle~ 440", "cycle~ 440", {}, oscillators(1, 440)},
        {"phasor~ 440", "phasor~ 440", {}, phasorLoop(440)},
        {"noise~", "noise~", {}, noiseLoop()},
        {"line~ (ramping)", "line~", {}, rampLoop(100000), "", {}, {{0, "1 100000"}}},
        {"onepole~ 1000", "onepole~ 1000", {noiseFeed(0)}, onepoleLoop(1000)},
        {"biquad~", "biquad~ 0.2 0.4 0.2 -0.5 0.3", {noiseFeed(0)}, biquadLoop(0.2, 0.4, 0.2, -0.5, 0.3)},
        {"lores~ 1000 0.5", "lores~ 1000 0.5", {noiseFeed(0)}, loresLoop(1000, 0.5),
         "floor: the two-pole loop with fixed coefficients, as lores~ computes them once per vector"},
        {"reson~ 1 1000 10", "reson~ 1 1000 10", {noiseFeed(0)}, resonLoop(1, 1000, 10)},
        {"svf~ 1000 0.5", "svf~ 1000 0.5", {noiseFeed(0)}, svfLoop(1000, 0.5)},
        {"delay~ 1024 100", "delay~ 1024 100", {noiseFeed(0)}, delayLoop(1024, 100)},
        {"tapin~ 100 -> tapout~ 10", "tapin~ 100", {noiseFeed(0)}, delayLoop(8192, 441),
         "the pair measured together", {}, {}, "tapout~ 10"},
        {"fft~ 512", "fft~ 512", {noiseFeed(0)}, fftLoop(512, false),
         "floor: a plain radix-2 transform each 512 samples; the host's is FFTW's"},
        {"ifft~ 512", "ifft~ 512", {noiseFeed(0), noiseFeed(1)}, fftLoop(512, true),
         "floor: a plain radix-2 transform each 512 samples; the host's is FFTW's"},
        {"index~", "index~ sigbench", {sigFeed(1234, 0)}, indexLoop(), "", buffer},
        {"poke~", "poke~ sigbench", {phasorFeed(3, 0), sigFeed(1234, 1)}, pokeLoop(), "", buffer},
        {"play~ (playing)", "play~ sigbench", {}, readerLoop(1, false), "", buffer, {{0, "loop 1"}, {0, "start"}}},
        {"groove~ (looping)", "groove~ sigbench", {sigFeed(1, 0)}, readerLoop(1, true), "", buffer, {{0, "loop 1"}}},
        {"record~ (recording)", "record~ sigbench", {noiseFeed(0)}, recordLoop(), "", buffer, {{0, "loop 1"}, {0, "1"}}},
        {"wave~", "wave~ sigbench", {phasorFeed(3, 0)}, waveLoop(), "", buffer},
        {"snapshot~", "snapshot~", {phasorFeed(3, 0)}, keepFirst(),
         "floor: one load per vector; the host's reports to its outlet come besides"},
        {"meter~", "meter~", {phasorFeed(3, 0)}, peakLoop(),
         "floor: the peak loop; the host also reports every 50 ms"},
        {"number~", "number~", {phasorFeed(3, 0)}, numberLoop(0),
         "floor: the value as a signal; the host also reports every 100 ms"},
        {"dac~", "dac~", {phasorFeed(3, 0)}, addIntoBus(1), "floor: summing into a bus (no file here)"},
        {"adc~", "adc~", {}, zeros()},
        {"mtof~", "mtof~", {phasorFeed(3, 0)}, map1([](double m) { return 440 * std::pow(2.0, (m - 69) / 12); })},
        {"ftom~", "ftom~", {phasorFeed(3, 0)}, map1([](double f) { return f > 0 ? 69 + 12 * std::log2(f / 440) : 0.0; })},
        {"dbtoa~", "dbtoa~", {phasorFeed(3, 0)}, map1([](double db) { return std::pow(10.0, db / 20); })},
        {"atodb~", "atodb~", {phasorFeed(3, 0)}, map1([](double a) { return std::max(20 * std::log10(std::fabs(a)), -999.0); })},
        {"mstosamps~", "mstosamps~", {phasorFeed(3, 0)}, map1([](double ms) { return ms * kAudioRate / 1000; })},
        {"sampstoms~", "sampstoms~", {phasorFeed(3, 0)}, map1([](double s) { return s * 1000 / kAudioRate; })},
        {"clip~ 0.2 0.8", "clip~ 0.2 0.8", {phasorFeed(3, 0)}, map1([](double a) { return std::clamp(a, 0.2, 0.8); })},
        {"sah~ 0.5", "sah~ 0.5", {noiseFeed(0), phasorFeed(300, 1)}, sahLoop(0.5)},
        {"thresh~ 0.3 0.7", "thresh~ 0.3 0.7", {phasorFeed(300, 0)}, threshLoop(0.3, 0.7)},
        {"change~", "change~", {noiseFeed(0)}, changeLoop()},
        {"edge~", "edge~", {noiseFeed(0)}, edgeLoop(), "floor: the rose/fell scan; fed noise, never zero, so no reports"},
        {"zerox~", "zerox~", {noiseFeed(0)}, zeroxLoop(1), "fed noise: a crossing about every other sample"},
        {"slide~ 10 20", "slide~ 10 20", {noiseFeed(0)}, slideLoop(10, 20)},
        {"rampsmooth~ 10 10", "rampsmooth~ 10 10", {noiseFeed(0)}, rampsmoothLoop(10, 10), "fed noise: a new ramp every sample"},
        {"selector~ 2 1", "selector~ 2 1", {phasorFeed(3, 1), sigFeed(0.25, 2)}, copyChannels(1), "floor: the copy of the open input"},
        {"gate~ 2 1", "gate~ 2 1", {phasorFeed(3, 1)}, gateLoop(2), "floor: the copy to the open outlet and the other cleared"},
        {"count~ (counting)", "count~ 0 0 1", {}, countLoop(), "output-only"},
        {"click~ (idle)", "click~", {}, zeros(), "output-only: zeros between bangs"},
        {"pink~", "pink~", {}, pinkLoop(), "output-only"},
        {"curve~ (ramping)", "curve~", {}, curveLoop(100000, 0.5), "output-only", {}, {{0, "1 100000 0.5"}}},
        {"dspstate~", "dspstate~", {}, nothing(), "trivial: its routine is empty, so is the floor"},
        {"ezdac~", "ezdac~", {phasorFeed(3, 0)}, addIntoBus(1), "floor: summing into a bus (no file here)"},
        {"ezadc~", "ezadc~", {}, zeros(), "output-only: no input device here, zeros"},
        {"mc.pack~ 2", "mc.pack~ 2", {phasorFeed(3, 0), phasorFeed(5, 1)}, copyChannels(2)},
        {"mc.unpack~ 2", "mc.unpack~ 2", {mcPackFeed(0)}, copyChannels(2)},
        {"mc.combine~ 2", "mc.combine~ 2", {mcPackFeed(0), mcPackFeed(1)}, copyChannels(4)},
        {"mc.interleave~ 2", "mc.interleave~ 2", {mcPackFeed(0), mcPackFeed(1)}, copyChannels(4)},
        {"mc.dac~", "mc.dac~", {mcPackFeed(0)}, addIntoBus(2), "floor: summing into a bus (no file here)"},
        {"mc.cycle~ 440 @chans 4", "mc.cycle~ 440 @chans 4", {}, oscillators(4, 440),
         "the mc. wrapper round four cycle~"},
        {"mc.*~ 0.5 (2 channels)", "mc.*~ 0.5", {mcPackFeed(0)},
         [] {
             // Written out because map1 handles a single channel. It matches the two channels that
             // the mcPackFeed of this row supplies.
             return [](const double *const *in, double *const *out) {
                 for (int c = 0; c < 2; ++c)
                     for (int i = 0; i < N; ++i)
                         out[c][i] = in[c][i] * 0.5;
             };
         },
         "the mc. wrapper round two *~"},
        {"poly~ of one cycle~ voice", "poly~ " + patches + "/oscillator 1", {}, oscillators(1, 440),
         "floor: the voice's cycle~ alone; the rest is the voice's own chain and the sum"},
        {"poly~ of one in~ -> out~ voice", "poly~ " + patches + "/through 1", {phasorFeed(3, 0)}, copyChannels(1),
         "in~ and out~ measured in their poly~; floor: the copy"},
        {"poly~ of one in~ -> thispoly~ voice", "poly~ " + patches + "/busy 1", {sigFeed(1, 0)}, keepLast(),
         "in~ and thispoly~ measured in their poly~ (outside one thispoly~ adds no routine); floor: the busy test"},
        {"pfft~ 512 of fftin~ -> fftout~", "pfft~ " + patches + "/transform 512 2", {noiseFeed(0)}, pfftLoop(512, 2),
         "floor: Hann window, plain radix-2 there and back and overlap-add each hop; the host's is FFTW's"},
    };
    // clang-format on
}

} // namespace bench
