// The short-time spectrum a pfft~ runs its subpatcher on: input gathered into frames of
// FFTSIZE samples every hop (FFTSIZE / overlap), each frame windowed and transformed forward
// (FFTW) into the bins its fftin~ objects hand out; then, for every outlet, the bins its
// fftout~ objects gave transformed back, windowed and overlap-added into the output.
//
// Timing: a frame is taken as soon as its last sample has arrived and its result leaves from
// the next sample on, so that every sample leaves exactly FFTSIZE samples after it came in,
// whatever the vector size around it.
//
// Scaling: the forward transform is the plain sum (bin k of a frame x is the sum of
// x[n] * w[n] * e^(-2 pi i k n / N)), the inverse divides by FFTSIZE, and the overlap-add
// divides each output sample by the sum, over the frames that cover it, of the analysis
// window times the synthesis window at its place: a subpatch that passes its bins through
// unchanged gives back its input, delayed, with any window and overlap.
#ifndef MAXHOST_TOOL_FFT_FRAMES_H
#define MAXHOST_TOOL_FFT_FRAMES_H

#include <memory>
#include <string>
#include <vector>

#include "fft/fft_window.h"

namespace maxhost_tool {

// What a pfft~'s arguments say about its frames.
struct FftLayout {
    long fftSize = 512;
    long overlap = 2;
    long onset = 0; // samples before the first hop starts counting
    bool fullSpectrum = false;

    long hop() const { return fftSize / overlap; }
    // The bins of a frame: half the frame (the mirrored half dropped), or the whole of it.
    long bins() const { return fullSpectrum ? fftSize : fftSize / 2; }
};

constexpr long kMinFftSize = 2;
// The largest frame whose half spectrum is still a vector the platform allows (MAXSIGSIZE).
constexpr long kMaxFftSize = 16384;

// Empty when the layout can run; else a sentence that says what is allowed.
std::string fftLayoutProblem(const FftLayout &layout);

class FftFrames {
public:
    // One analysis per fftin~: the inlet (from 0) whose samples it transforms, and its window.
    struct Analysis {
        long inlet;
        FftWindow window;
    };

    FftFrames();
    ~FftFrames();
    FftFrames(const FftFrames &) = delete;
    FftFrames &operator=(const FftFrames &) = delete;

    // Sets up the buffers and transforms for a layout (which fftLayoutProblem accepts):
    // `inlets` signal inlets, the analyses, and one synthesis window per outlet. The overlap-add
    // is normalised by the window of the first analysis (square when there is none). Clears
    // the history. False when memory runs out; the frames are then empty.
    bool prepare(const FftLayout &layout, long inlets, const std::vector<Analysis> &analyses,
                 const std::vector<FftWindow> &outletWindows);
    // Forgets the samples gathered and the output pending, and starts the onset again.
    void reset();

    // Where analysis `i` puts the bins of each frame, and where outlet `o`'s bins are added up
    // (cleared before each frame); each holds layout.bins() values.
    const double *analysisReal(long i) const { return analyses_[index(i)].real.data(); }
    const double *analysisImag(long i) const { return analyses_[index(i)].imag.data(); }
    double *synthesisReal(long o) { return syntheses_[index(o)].real.data(); }
    double *synthesisImag(long o) { return syntheses_[index(o)].imag.data(); }
    // 0, 1, ... bins() - 1.
    const double *binIndex() const { return binIndex_.data(); }

    // The inlets and outlets process() reads and writes (0 before prepare succeeds).
    long inletCount() const { return static_cast<long>(history_.size()); }
    long outletCount() const { return static_cast<long>(syntheses_.size()); }

    // Output places where no window product covers the sample (a hanning frame at overlap 1
    // has a zero at its start): what the frames leave there is 0.
    long uncoveredPlaces() const { return uncovered_; }
    // Samples since the last frame was taken.
    // Samples since the last frame was taken (0 during the onset).
    long samplesIntoHop() const {
        return untilFrame_ > layout_.hop() ? 0 : layout_.hop() - untilFrame_;
    }

    // Takes `count` samples from each inlet and gives `count` to each outlet (an input and an
    // output may be the same memory); after each frame's bins are ready, calls frame(context),
    // which fills the outlets' bins.
    void process(const double *const *ins, double *const *outs, long count,
                 void (*frame)(void *context), void *context);

private:
    struct AnalysisState {
        long inlet;
        FftWindow window;
        std::vector<double> shape;
        std::vector<double> real, imag;
    };
    struct SynthesisState {
        FftWindow window;
        std::vector<double> gain;    // the synthesis window over the window products' sum
        std::vector<double> pending; // the overlap-add, a ring read at place_
        std::vector<double> real, imag;
    };
    struct Transforms;

    static std::size_t index(long i) { return static_cast<std::size_t>(i); }
    void takeFrame(void (*frame)(void *context), void *context);
    void analyse(AnalysisState &a);
    void synthesise(SynthesisState &s);

    FftLayout layout_;
    std::vector<std::vector<double>> history_; // per inlet: the last fftSize samples, a ring
    std::vector<AnalysisState> analyses_;
    std::vector<SynthesisState> syntheses_;
    std::vector<double> binIndex_;
    std::unique_ptr<Transforms> transforms_;
    long place_ = 0;      // in the rings: the oldest sample, where the next one goes
    long untilFrame_ = 0; // samples until the next frame is taken
    long uncovered_ = 0;
};

} // namespace maxhost_tool

#endif
