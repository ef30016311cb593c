// Frames, windows, FFTW's transforms and the overlap-add of a pfft~.
#include "fft/fft_frames.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <fftw3.h>

namespace maxhost_tool {

namespace {

bool isPowerOfTwo(long n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Below this, a window product's sum is taken as no cover at all: dividing by it would blow
// the output up instead of giving back what came in.
constexpr double kNoCover = 1e-12;

} // namespace

std::string fftLayoutProblem(const FftLayout &layout) {
    if (!isPowerOfTwo(layout.fftSize) || layout.fftSize < kMinFftSize ||
        layout.fftSize > kMaxFftSize)
        return "the FFT size " + std::to_string(layout.fftSize) + " is not a power of two from " +
               std::to_string(kMinFftSize) + " to " + std::to_string(kMaxFftSize);
    if (!isPowerOfTwo(layout.overlap) || layout.overlap > layout.fftSize)
        return "the overlap " + std::to_string(layout.overlap) +
               " is not a power of two from 1 to the FFT size " + std::to_string(layout.fftSize);
    if (layout.onset < 0)
        return "the start onset " + std::to_string(layout.onset) + " is negative";
    return std::string();
}

// The FFTW plans and the memory they run on: one real frame, one complex spectrum.
struct FftFrames::Transforms {
    long size = 0;
    bool full = false;
    double *frame = nullptr;
    fftw_complex *spectrum = nullptr; // size / 2 + 1 bins, or size for the full spectrum
    fftw_plan forward = nullptr;      // frame -> spectrum (the half, up to Nyquist)
    fftw_plan inverse = nullptr;      // spectrum -> frame, or spectrum -> spectrum when full

    ~Transforms() {
        if (forward)
            fftw_destroy_plan(forward);
        if (inverse)
            fftw_destroy_plan(inverse);
        fftw_free(frame);
        fftw_free(spectrum);
    }

    bool make(long n, bool wholeSpectrum) {
        size = n;
        full = wholeSpectrum;
        const int in = static_cast<int>(n);
        frame = fftw_alloc_real(static_cast<std::size_t>(n));
        spectrum = fftw_alloc_complex(static_cast<std::size_t>(full ? n : n / 2 + 1));
        if (!frame || !spectrum)
            return false;
        // FFTW_ESTIMATE: the plan does not depend on timings; FFTW_NO_SIMD: nor on the
        // processor's vector units. So every run and every machine computes the same samples.
        const unsigned flags = FFTW_ESTIMATE | FFTW_NO_SIMD;
        forward = fftw_plan_dft_r2c_1d(in, frame, spectrum, flags);
        inverse = full ? fftw_plan_dft_1d(in, spectrum, spectrum, FFTW_BACKWARD, flags)
                       : fftw_plan_dft_c2r_1d(in, spectrum, frame, flags);
        return forward && inverse;
    }
};

FftFrames::FftFrames() = default;
FftFrames::~FftFrames() = default;

bool FftFrames::prepare(const FftLayout &layout, long inlets, const std::vector<Analysis> &analyses,
                        const std::vector<FftWindow> &outletWindows) {
    layout_ = layout;
    const long n = layout.fftSize, bins = layout.bins(), hop = layout.hop();
    try {
        history_.assign(index(inlets), std::vector<double>(index(n), 0.0));
        analyses_.clear();
        for (const Analysis &a : analyses)
            analyses_.push_back(AnalysisState{a.inlet, a.window, fftWindowValues(a.window, n),
                                              std::vector<double>(index(bins), 0.0),
                                              std::vector<double>(index(bins), 0.0)});
        const std::vector<double> reference =
            fftWindowValues(analyses.empty() ? FftWindow::square : analyses.front().window, n);
        syntheses_.clear();
        uncovered_ = 0;
        for (const FftWindow w : outletWindows) {
            SynthesisState s{w, fftWindowValues(w, n), std::vector<double>(index(n), 0.0),
                             std::vector<double>(index(bins), 0.0),
                             std::vector<double>(index(bins), 0.0)};
            for (long place = 0; place < hop; ++place) {
                double sum = 0;
                for (long k = place; k < n; k += hop)
                    sum += reference[index(k)] * s.gain[index(k)];
                uncovered_ += syntheses_.empty() && std::fabs(sum) < kNoCover;
                for (long k = place; k < n; k += hop)
                    s.gain[index(k)] = std::fabs(sum) < kNoCover ? 0.0 : s.gain[index(k)] / sum;
            }
            syntheses_.push_back(std::move(s));
        }
        binIndex_.resize(index(bins));
        for (long k = 0; k < bins; ++k)
            binIndex_[index(k)] = static_cast<double>(k);
        transforms_.reset(new Transforms());
        if (!transforms_->make(n, layout.fullSpectrum))
            throw std::bad_alloc();
    } catch (const std::bad_alloc &) {
        history_.clear();
        analyses_.clear();
        syntheses_.clear();
        binIndex_.clear();
        transforms_.reset();
        return false;
    }
    reset();
    return true;
}

void FftFrames::reset() {
    for (std::vector<double> &h : history_)
        std::fill(h.begin(), h.end(), 0.0);
    for (SynthesisState &s : syntheses_)
        std::fill(s.pending.begin(), s.pending.end(), 0.0);
    place_ = 0;
    untilFrame_ = layout_.hop() + layout_.onset;
}

void FftFrames::process(const double *const *ins, double *const *outs, long count,
                        void (*frame)(void *context), void *context) {
    if (!transforms_)
        return;
    const long n = layout_.fftSize;
    for (long i = 0; i < count; ++i) {
        // Every input is read before any output is written: they may share memory.
        for (std::size_t in = 0; in < history_.size(); ++in)
            history_[in][index(place_)] = ins[in][i];
        for (std::size_t out = 0; out < syntheses_.size(); ++out) {
            double &pending = syntheses_[out].pending[index(place_)];
            outs[out][i] = pending;
            pending = 0;
        }
        if (++place_ == n)
            place_ = 0;
        if (--untilFrame_ == 0) {
            untilFrame_ = layout_.hop();
            takeFrame(frame, context);
        }
    }
}

void FftFrames::takeFrame(void (*frame)(void *context), void *context) {
    for (AnalysisState &a : analyses_)
        analyse(a);
    for (SynthesisState &s : syntheses_) {
        std::fill(s.real.begin(), s.real.end(), 0.0);
        std::fill(s.imag.begin(), s.imag.end(), 0.0);
    }
    if (frame)
        frame(context);
    for (SynthesisState &s : syntheses_)
        synthesise(s);
}

void FftFrames::analyse(AnalysisState &a) {
    const long n = layout_.fftSize, bins = layout_.bins();
    double *x = transforms_->frame;
    const std::vector<double> &ring = history_[index(a.inlet)];
    // The ring from place_ on holds the frame's samples oldest first.
    for (long k = 0; k < n; ++k)
        x[k] = ring[index((place_ + k) % n)] * a.shape[index(k)];
    if (a.window == FftWindow::nofft) {
        // No transform: the frame's first bins() samples as the real part, the rest as the
        // imaginary part (nothing there for the full spectrum, whose real part takes it all).
        for (long k = 0; k < bins; ++k) {
            a.real[index(k)] = x[k];
            a.imag[index(k)] = bins + k < n ? x[bins + k] : 0.0;
        }
        return;
    }
    fftw_execute(transforms_->forward);
    const fftw_complex *X = transforms_->spectrum;
    for (long k = 0; k < bins; ++k) {
        // Above Nyquist the spectrum of a real frame mirrors the half below it.
        const bool mirrored = k > n / 2;
        const long at = mirrored ? n - k : k;
        a.real[index(k)] = X[at][0];
        a.imag[index(k)] = mirrored ? -X[at][1] : X[at][1];
    }
}

void FftFrames::synthesise(SynthesisState &s) {
    const long n = layout_.fftSize, bins = layout_.bins();
    double *x = transforms_->frame;
    fftw_complex *X = transforms_->spectrum;
    if (s.window == FftWindow::nofft) {
        for (long k = 0; k < bins; ++k) {
            x[k] = s.real[index(k)];
            if (bins + k < n)
                x[bins + k] = s.imag[index(k)];
        }
    } else if (layout_.fullSpectrum) {
        for (long k = 0; k < n; ++k) {
            X[k][0] = s.real[index(k)];
            X[k][1] = s.imag[index(k)];
        }
        fftw_execute(transforms_->inverse);
        // A spectrum that is not mirrored has no real frame: its real part is what is heard.
        for (long k = 0; k < n; ++k)
            x[k] = X[k][0] / static_cast<double>(n);
    } else {
        for (long k = 0; k < bins; ++k) {
            X[k][0] = s.real[index(k)];
            X[k][1] = s.imag[index(k)];
        }
        // The half spectrum has no Nyquist bin, and a real frame no imaginary part at 0 Hz.
        X[0][1] = 0;
        X[n / 2][0] = 0;
        X[n / 2][1] = 0;
        fftw_execute(transforms_->inverse);
        for (long k = 0; k < n; ++k)
            x[k] /= static_cast<double>(n);
    }
    // The frame's first sample leaves next, at place_.
    for (long k = 0; k < n; ++k)
        s.pending[index((place_ + k) % n)] += x[k] * s.gain[index(k)];
}

} // namespace maxhost_tool
