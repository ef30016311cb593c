// A straight ramp of a signal from one value to another over a whole number of samples, as
// line~ and number~ make them: sample k of n is from + (to - from) * k / n, and the last one
// is exactly the target.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_LINEAR_RAMP_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_LINEAR_RAMP_H

#include <cmath>

namespace maxhost_tool {

// The samples that ms milliseconds last at sr, rounded to the nearest; 0 for no time (a jump).
// A time beyond a day of samples is held at that.
inline long rampSamples(double ms, double sr) {
    const double n = ms * sr / 1000;
    if (!(n > 0.5))
        return 0;
    const double kMost = 86400.0 * 768000.0;
    return static_cast<long>(std::lround(n < kMost ? n : kMost));
}

// Plain data, so that it lives in an object's record as object_alloc makes it: all zero is a
// ramp that has ended.
struct LinearRamp {
    double from;
    double to;
    double delta;
    double inverse_length;
    long length;
    long done;

    bool running() const { return done < length; }

    // A ramp of length samples (at least 1).
    void start(double from_, double to_, long length_) {
        from = from_;
        to = to_;
        delta = to_ - from_;
        length = length_;
        inverse_length = 1.0 / static_cast<double>(length_);
        done = 0;
    }

    void stop() { done = length; }

    // Writes the next samples of the ramp, at most n, into out; answers how many, and leaves
    // the last of them in value.
    long render(double *out, long n, double &value) {
        long m = length - done;
        if (m > n)
            m = n;
        // The sample number as first + i: whole numbers below 2^53 add exactly, so it is the
        // same double as done + i + 1 converted, and the loop converts only a 32-bit int (m is
        // at most a vector), which vector instructions do.
        // The members in locals: out might alias them as far as the compiler knows.
        const double first = static_cast<double>(done + 1);
        const double start = from, step = delta, inverse = inverse_length;
        const int count = static_cast<int>(m);
        for (int i = 0; i < count; ++i)
            out[i] = start + step * ((first + static_cast<double>(i)) * inverse);
        done += m;
        if (m > 0) {
            if (done == length)
                out[m - 1] = to; // the sum above may miss the target by a rounding
            value = out[m - 1];
        }
        return m;
    }
};

} // namespace maxhost_tool

#endif
