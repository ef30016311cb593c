// The window shapes an fftin~ or fftout~ names (hanning, hamming, blackman, triangle, square,
// and nofft, which takes no window and no transform), by name and as values over one frame.
#ifndef MAXHOST_TOOL_FFT_WINDOW_H
#define MAXHOST_TOOL_FFT_WINDOW_H

#include <vector>

namespace maxhost_tool {

enum class FftWindow { hanning, hamming, blackman, triangle, square, nofft };

// False for a name that is no window; `shape` is then left as it was.
bool fftWindowNamed(const char *name, FftWindow &shape);
const char *fftWindowName(FftWindow shape);
// The names a box may give, for an error that says what is allowed.
const char *fftWindowChoices();

// The window over a frame of `size` samples. The shapes are periodic (sample `size` would
// equal sample 0), so that overlapping frames add up evenly; nofft and square are all ones.
std::vector<double> fftWindowValues(FftWindow shape, long size);

} // namespace maxhost_tool

#endif
