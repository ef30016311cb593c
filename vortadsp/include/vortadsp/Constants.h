#pragma once

#include <cmath>
#include <limits>

namespace vortadsp {

/// Mathematical and numeric-limit constants. Each unit including this header
/// has its own copy, computed when the program loads.
namespace Constants {

const double sqrt2 = std::sqrt(2.0);
const double sqrt2_over_two = sqrt2 * 0.5;
// Differs from sqrt2_over_two in the last bit; each keeps its own formula.
const double one_over_sqrt2 = 1.0 / sqrt2;
const double sqrt3 = std::sqrt(3.0);
// The base-10 logarithm of 2, despite the name.
const double Log2 = std::log10(2.0);
const double ln2 = std::log(2.0);
const double two_ln2 = ln2 + ln2;
const double ln10 = std::log(10.0);
const double six_ln10 = ln10 * 6.0;
const double one_over_ln2 = 1.0 / ln2;
const double one_over_two_ln2 = 0.5 / ln2;
const double sqrt2_over_sqrt3 = sqrt2 / sqrt3;
const double one_over_sqrt3 = 1.0 / sqrt3;
// M_PI is POSIX, not C++: Windows' headers declare it only on request.
const double pi = 3.14159265358979323846;
const double sqrtfourpi = std::sqrt(4.0 * pi);
const double sqrteightpi = std::sqrt(8.0 * pi);
const double epsilon_double = std::numeric_limits<double>::epsilon();
const float epsilon_float = std::numeric_limits<float>::epsilon();
const double twelveRootOf2 = std::pow(2.0, 1.0 / 12.0);
const double logTwelveRootOf2 = std::log(twelveRootOf2);
const double oneOverlogTwelveRootOf2 = 1.0 / logTwelveRootOf2;
const float NumericLimitFloat = std::numeric_limits<float>::max();
const double NumericLimitDouble = std::numeric_limits<double>::max();

} // namespace Constants

} // namespace vortadsp
