// The floor of the audio benchmarks: the arithmetic of each signal graph written as plain C++
// loops in double on vectors of 64 samples, with no host around it. A graph's time in maxhost
// is compared with this, as well as with Pure Data's render of the same graph.
#ifndef BENCH_AUDIO_FLOOR_H
#define BENCH_AUDIO_FLOOR_H

#include <vector>

namespace bench {

constexpr int kAudioVector = 64;
constexpr double kAudioRate = 44100;

// A cosine oscillator read from a 512-point table with linear interpolation, its phase in
// [0, 1) moving by frequency / rate per sample.
class FloorOscillator {
public:
    explicit FloorOscillator(double frequency);
    // Writes one vector of samples.
    void render(double *out);
    // Adds one vector of samples into out.
    void add_into(double *out);

private:
    double phase_ = 0;
    double increment_;
};

// One vector of each graph per call, into `out` (kAudioVector samples).
class FloorGraphs {
public:
    FloorGraphs();
    // 64 oscillators summed.
    void oscillators(double *out);
    // One oscillator through 200 gains of 0.999 in turn.
    void chain(double *out);
    // 64 oscillator -> one-pole low-pass (1000 Hz) -> gain of 0.5 chains, summed.
    void one_poles(double *out);
    // A ramp towards a target reached in 1 ms; every `retarget` vectors the target flips
    // between 0 and 1 (the clock of a metro 1 falls due between vectors).
    void ramp(double *out, bool retarget);

private:
    std::vector<FloorOscillator> bank_;
    FloorOscillator single_;
    std::vector<double> pole_state_;
    double pole_coefficient_;
    double ramp_value_ = 0;
    double ramp_target_ = 0;
    double ramp_step_ = 0;
    long ramp_left_ = 0;
};

// The frequency of the i-th of the 64 oscillators, as bench/pd_audio_peer.py gives it.
double oscillator_frequency(int i);

} // namespace bench

#endif
