// The floor loops of the audio benchmarks (audio_floor.h).
#include "audio_floor.h"

#include <cmath>

namespace bench {
namespace {

constexpr int kTableSize = 512;
constexpr int kOscillators = 64;
constexpr int kChain = 200;
constexpr double kChainGain = 0.999;
constexpr double kPoleHz = 1000;
constexpr double kPoleGain = 0.5;

// One point more than the table, so that interpolation never wraps.
const double *cosineTable() {
    static const std::vector<double> table = [] {
        std::vector<double> t(kTableSize + 1);
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<size_t>(i)] = std::cos(2 * M_PI * i / kTableSize);
        return t;
    }();
    return table.data();
}

// Phase must lie in [0, 1): the cast then truncates to an index from 0 to 511, and index + 1
// reaches at most the extra last point. A phase of 0.3 gives position 153.6, so the result lies
// 0.6 of the way from point 153 to point 154.
inline double lookup(const double *table, double phase) {
    const double position = phase * kTableSize;
    const int index = static_cast<int>(position);
    const double fraction = position - index;
    return table[index] + fraction * (table[index + 1] - table[index]);
}

} // namespace

double oscillator_frequency(int i) {
    return 100 + 7 * i;
}

FloorOscillator::FloorOscillator(double frequency) : increment_(frequency / kAudioRate) {}

void FloorOscillator::render(double *out) {
    const double *table = cosineTable();
    double phase = phase_;
    for (int i = 0; i < kAudioVector; ++i) {
        out[i] = lookup(table, phase);
        phase += increment_;
        // One subtraction is enough because the increment stays well below 1: the highest of the
        // 64 frequencies, 541 Hz, moves the phase by about 0.0123 per sample.
        if (phase >= 1)
            phase -= 1;
    }
    // Stored back so that the next vector continues the wave without a jump.
    phase_ = phase;
}

void FloorOscillator::add_into(double *out) {
    const double *table = cosineTable();
    double phase = phase_;
    for (int i = 0; i < kAudioVector; ++i) {
        out[i] += lookup(table, phase);
        phase += increment_;
        if (phase >= 1)
            phase -= 1;
    }
    phase_ = phase;
}

// The coefficient comes to about 0.133, the share of the distance to its input that each pole
// covers per sample.
FloorGraphs::FloorGraphs()
    : single_(440), pole_state_(kOscillators, 0.0),
      pole_coefficient_(1 - std::exp(-2 * M_PI * kPoleHz / kAudioRate)) {
    for (int i = 0; i < kOscillators; ++i)
        bank_.emplace_back(oscillator_frequency(i));
}

// Advances the same bank_ phases as one_poles, so calls to either on one object continue from
// where the other left them.
void FloorGraphs::oscillators(double *out) {
    for (int i = 0; i < kAudioVector; ++i)
        out[i] = 0;
    for (FloorOscillator &o : bank_)
        o.add_into(out);
}

void FloorGraphs::chain(double *out) {
    single_.render(out);
    // Each gain passes over the whole vector before the next one starts, as separate boxes would;
    // together they scale by about 0.82.
    for (int stage = 0; stage < kChain; ++stage)
        for (int i = 0; i < kAudioVector; ++i)
            out[i] *= kChainGain;
}

void FloorGraphs::one_poles(double *out) {
    double vector[kAudioVector];
    for (int i = 0; i < kAudioVector; ++i)
        out[i] = 0;
    for (size_t k = 0; k < bank_.size(); ++k) {
        bank_[k].render(vector);
        double y = pole_state_[k];
        for (int i = 0; i < kAudioVector; ++i) {
            y += pole_coefficient_ * (vector[i] - y);
            out[i] += y * kPoleGain;
        }
        pole_state_[k] = y;
    }
}

void FloorGraphs::ramp(double *out, bool retarget) {
    if (retarget) {
        ramp_target_ = ramp_target_ == 0 ? 1 : 0;
        // 44.1 is cut to 44 samples, so a ramp started at the top of a 64-sample vector ends
        // within it and the last 20 samples hold the target.
        ramp_left_ = static_cast<long>(kAudioRate / 1000);
        ramp_step_ = (ramp_target_ - ramp_value_) / static_cast<double>(ramp_left_);
    }
    for (int i = 0; i < kAudioVector; ++i) {
        if (ramp_left_ > 0) {
            ramp_value_ += ramp_step_;
            // Landing on the target itself drops the rounding error summed over the steps.
            if (--ramp_left_ == 0)
                ramp_value_ = ramp_target_;
        }
        out[i] = ramp_value_;
    }
}

} // namespace bench
