/*
 * Checks the text that numberDisplayText gives for a value, a format number and a count of decimal
 * places, first from a table over the known formats and then for format numbers outside them.
 */
#include "text/number_display.h"

#include <gtest/gtest.h>

namespace maxhost_tool {
namespace {

// Roland octal writes two digits that each count from 1: 63 is 7 * 8 + 7, shown as 88. For notes,
// 60 / 12 = 5, which midi_note shows as octave 5 - 2 = 3 and note as 5 - 1 = 4. Below zero the
// octave rounds down, so -1 is B-3. The limit holds in hex too: 38D7EA4C68000 is 10^15.
TEST(NumberDisplay, ShowsTheValueInEachFormat) {
    const struct {
        double value;
        NumberFormat format;
        long decimal_places;
        const char *shown;
    } cases[] = {
        {60, NumberFormat::decimal, 0, "60"},
        {-7.9, NumberFormat::decimal, 0, "-7"}, // the whole part, toward zero
        {60, NumberFormat::hex, 0, "3C"},
        {-255, NumberFormat::hex, 0, "-FF"},
        {0, NumberFormat::roland_octal, 0, "11"},
        {63, NumberFormat::roland_octal, 0, "88"},
        {9, NumberFormat::roland_octal, 0, "22"},
        {0, NumberFormat::binary, 0, "0"},
        {5, NumberFormat::binary, 0, "101"},
        {60, NumberFormat::midi_note, 0, "C3"},
        {61, NumberFormat::midi_note, 0, "C#3"},
        {0, NumberFormat::midi_note, 0, "C-2"},
        {-1, NumberFormat::midi_note, 0, "B-3"},
        {60, NumberFormat::note, 0, "C4"},
        {69, NumberFormat::note, 0, "A4"},
        {0, NumberFormat::decimal_float, 0, "0."},
        {2.5, NumberFormat::decimal_float, 0, "2.5"},
        {2.5, NumberFormat::decimal_float, 3, "2.500"},
        {1e300, NumberFormat::decimal_float, 0, "1e+15"}, // held at the largest shown size
        {1e300, NumberFormat::hex, 0, "38D7EA4C68000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberDisplayText(c.value, static_cast<long>(c.format), c.decimal_places),
                  c.shown)
            << c.value << " in format " << static_cast<long>(c.format);
}

TEST(NumberDisplay, AFormatItDoesNotKnowShowsDecimal) {
    EXPECT_EQ(numberDisplayText(42, 8, 0), "42");
    EXPECT_EQ(numberDisplayText(42, -1, 0), "42");
}

} // namespace
} // namespace maxhost_tool
