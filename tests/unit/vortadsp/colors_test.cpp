/*
 * Pins colours, numeric constants and terminal sequences to exact values, so a changed formula
 * shows up even when it moves only the last bit of a double. Colour components run from 0 to 1 and
 * are compared without tolerance, which means an expected value has to be computed the way the
 * library computes its own. The helper does this comparison per component, while whole colours are
 * compared with their own equality operator.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "vortadsp/AnsiCode.h"
#include "vortadsp/AudioDefaults.h"
#include "vortadsp/ColorRGB.h"
#include "vortadsp/Colormap.h"
#include "vortadsp/Colors.h"
#include "vortadsp/Constants.h"
#include "vortadsp/UnitTest.h"

using vortadsp::ColorRGB;
using vortadsp::String;
namespace AnsiCode = vortadsp::AnsiCode;
namespace Colors = vortadsp::Colors;
namespace Constants = vortadsp::Constants;

namespace {

void ExpectColor(const ColorRGB &color, double red, double green, double blue) {
    EXPECT_EQ(color.red, red);
    EXPECT_EQ(color.green, green);
    EXPECT_EQ(color.blue, blue);
}

} // namespace

TEST(vortadspColors, NamedColours) {
    // Multiplying by the rounded 1/255 can differ in the last bit from dividing by 255, and
    // EXPECT_EQ would see that.
    const double step = 1.0 / 255.0; // the colours multiply by this rather than divide by 255
    ExpectColor(Colors::white, 1.0, 1.0, 1.0);
    ExpectColor(Colors::black, 0.0, 0.0, 0.0);
    ExpectColor(Colors::red, 1.0, 0.0, 0.0);
    // At 85 this is darker than grey at 128, unlike the CSS colour of the same name, which is 169.
    ExpectColor(Colors::darkgrey, 85 * step, 85 * step, 85 * step);
    ExpectColor(Colors::grey, 128 * step, 128 * step, 128 * step);
    ExpectColor(Colors::aliceblue, 0xf0 * step, 0xf8 * step, 0xff * step);
    ExpectColor(Colors::indigo, 0x4b * step, 0x00 * step, 0x82 * step);
    ExpectColor(Colors::yellowgreen, 0x9a * step, 0xcd * step, 0x32 * step);
    EXPECT_EQ(Colors::cyan, Colors::aqua);
    EXPECT_EQ(Colors::magenta, Colors::fuchsia);
    EXPECT_NE(Colors::darkslategrey, Colors::slategrey);
}

TEST(vortadspColors, FromHexaText) {
    // The digits after 0x are read in pairs as alpha, red, green, blue: ff, ff, 00, 00 is opaque
    // red.
    EXPECT_EQ(ColorRGB(String("0xffff0000")), Colors::red) << "the same as the red set directly";
    EXPECT_EQ(ColorRGB(String("0x00FF8000")), ColorRGB(1.0, 0x80 * (1.0 / 255.0), 0.0))
        << "alpha ignored, upper-case digits accepted";
    // Text with digits that are not hexadecimal gives black, the same as a default-constructed
    // colour.
    ExpectColor(ColorRGB(String("0xffzz00")), 0.0, 0.0, 0.0);
    ExpectColor(ColorRGB(), 0.0, 0.0, 0.0);
}

TEST(vortadspColors, EmptyMapsAndDefaults) {
    EXPECT_TRUE(Colors::colorsNameMap.empty());
    EXPECT_TRUE(vortadsp::Colormap::colormapTypeMap.empty());
    EXPECT_TRUE(vortadsp::UnitTest::testResultMap.empty());
    EXPECT_EQ(vortadsp::AudioBuffer::DefaultBufferSize, 512u);
    EXPECT_EQ(vortadsp::AudioWaveformMarker::DefaultMarkersColor, Colors::black);
}

// Seventeen significant digits are enough to identify one double, so these literals demand the
// exact value.
TEST(vortadspConstants, Values) {
    EXPECT_EQ(Constants::sqrt2, 1.4142135623730951);
    EXPECT_EQ(Constants::sqrt2_over_two, 0.70710678118654757);
    EXPECT_EQ(Constants::one_over_sqrt2, 0.70710678118654746);
    // Equal in mathematics, the two round to neighbouring doubles, ending in 757 and 746, so
    // neither can stand in for the other.
    EXPECT_NE(Constants::sqrt2_over_two, Constants::one_over_sqrt2) << "each keeps its own formula";
    EXPECT_EQ(Constants::Log2, 0.3010299956639812) << "base-10 logarithm of 2";
    EXPECT_EQ(Constants::ln2, 0.69314718055994529);
    EXPECT_EQ(Constants::two_ln2, 1.3862943611198906);
    EXPECT_EQ(Constants::six_ln10, 13.815510557964275);
    EXPECT_EQ(Constants::one_over_two_ln2, 0.72134752044448169);
    EXPECT_EQ(Constants::sqrtfourpi, 3.5449077018110318);
    EXPECT_EQ(Constants::sqrteightpi, 5.0132565492620005);
    EXPECT_EQ(Constants::epsilon_double, 2.2204460492503131e-16);
    EXPECT_EQ(Constants::epsilon_float, 1.1920929e-07f);
    EXPECT_EQ(Constants::twelveRootOf2, 1.0594630943592953);
    // This is 12 / ln 2, so multiplying the natural log of a frequency ratio by it gives
    // semitones: an octave, ln 2, gives 12.
    EXPECT_EQ(Constants::oneOverlogTwelveRootOf2, 17.312340490667548);
    EXPECT_EQ(Constants::NumericLimitFloat, FLT_MAX);
    EXPECT_EQ(Constants::NumericLimitDouble, DBL_MAX);
}

TEST(vortadspAnsiCode, Sequences) {
    EXPECT_EQ(AnsiCode::ForegroundBlack.Str(), "\x1b[30m");
    EXPECT_EQ(AnsiCode::ForegroundWhite.Str(), "\x1b[37m");
    EXPECT_EQ(AnsiCode::BackgroundRed.Str(), "\x1b[41m");
    EXPECT_EQ(AnsiCode::TextReverse.Str(), "\x1b[7m");
    // The newline moves down, ESC[F returns to the start of the line above, and ESC[J erases from
    // there to the end of the screen.
    EXPECT_EQ(AnsiCode::ClearLine.Str(), "\n\x1b[F\x1b[J");
    // Written with != so that this operator is exercised too, which EXPECT_EQ would not do.
    EXPECT_FALSE(AnsiCode::Reset != AnsiCode::TextNormal);
}
