// Window shapes by name and their values over one frame.
#define _USE_MATH_DEFINES // M_PI from Windows' math.h too
#include "fft/fft_window.h"

#include <cmath>
#include <cstring>

namespace maxhost_tool {

namespace {

// Turns window names into shapes and back, and computes a shape's values over a frame. Both
// lookups walk the kWindows table, and fftWindowValues picks its formula in a switch. A shape
// added to the enum needs a row in the table and a case in the switch, or it is named "?" and
// comes out as all ones. The text of fftWindowChoices is a separate literal that has to be kept in
// step by hand.
struct NamedWindow {
    const char *name;
    FftWindow shape;
};

constexpr NamedWindow kWindows[] = {
    {"hanning", FftWindow::hanning},   {"hamming", FftWindow::hamming},
    {"blackman", FftWindow::blackman}, {"triangle", FftWindow::triangle},
    {"square", FftWindow::square},     {"nofft", FftWindow::nofft},
};

} // namespace

bool fftWindowNamed(const char *name, FftWindow &shape) {
    for (const NamedWindow &w : kWindows)
        if (!std::strcmp(w.name, name)) {
            shape = w.shape;
            return true;
        }
    return false;
}

const char *fftWindowName(FftWindow shape) {
    for (const NamedWindow &w : kWindows)
        if (w.shape == shape)
            return w.name;
    return "?";
}

const char *fftWindowChoices() {
    return "hanning, hamming, blackman, triangle, square or nofft";
}

// The phase divides by size, not size - 1. With size 4, hanning and triangle both give 0, 0.5, 1,
// 0.5, so two frames 2 samples apart add up to 1 at every sample.
std::vector<double> fftWindowValues(FftWindow shape, long size) {
    std::vector<double> w(static_cast<std::size_t>(size), 1.0);
    const double step = 2.0 * M_PI / static_cast<double>(size);
    for (long n = 0; n < size; ++n) {
        const double phase = step * static_cast<double>(n);
        double &v = w[static_cast<std::size_t>(n)];
        switch (shape) {
        case FftWindow::hanning: v = 0.5 - 0.5 * std::cos(phase); break;
        case FftWindow::hamming: v = 0.54 - 0.46 * std::cos(phase); break;
        case FftWindow::blackman:
            v = 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase);
            break;
        case FftWindow::triangle:
            // 0 at the frame's start, 1 at its middle.
            v = 1.0 - std::fabs(2.0 * static_cast<double>(n) / static_cast<double>(size) - 1.0);
            break;
        // The vector was filled with ones, so these two leave it alone.
        case FftWindow::square:
        case FftWindow::nofft: break;
        }
    }
    return w;
}

} // namespace maxhost_tool
