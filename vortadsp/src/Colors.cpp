/*
 * Defines the named colour constants, a name table that starts empty and the default marker
 * colour. Apart from red, each named colour goes through ColorRGB's text constructor, which drops
 * "0x", skips the first digit pair and scales the next three by 1/255. This work happens at run
 * time, and C++ does not fix its order relative to the globals of other units, so a global
 * elsewhere cannot count on these colours in its own initialiser. Once built, the colours are
 * const and can be read from several threads.
 */
#include "vortadsp/Colors.h"

#include "vortadsp/AudioDefaults.h"

namespace vortadsp {

// Built in this order when the program loads; the marker default below copies
// black, so it must stay in this unit, after the colours.
namespace Colors {

// Here "f0" is 240 and gives about 0.941, "f8" is 248 and gives about 0.973, and "ff" gives 1.0.
// Keep all eight digits: from "0xf0f8ff" the constructor would take "f8" as red, "ff" as green
// and, with no digits left, 0.0 as blue.
const ColorRGB aliceblue(String("0xfff0f8ff"));
const ColorRGB antiquewhite(String("0xfffaebd7"));
// Same digits as cyan, so the two compare equal and a colour value alone cannot tell which name it
// came from.
const ColorRGB aqua(String("0xff00ffff"));
const ColorRGB aquamarine(String("0xff7fffd4"));
const ColorRGB azure(String("0xfff0ffff"));
const ColorRGB beige(String("0xfff5f5dc"));
const ColorRGB bisque(String("0xffffe4c4"));
// All three components are 0.0. A pair that is not hexadecimal also becomes 0.0 without an error,
// so a mistyped digit in this list shows up only as a wrong colour.
const ColorRGB black(String("0xff000000"));
const ColorRGB blanchedalmond(String("0xffffebcd"));
const ColorRGB blue(String("0xff0000ff"));
const ColorRGB blueviolet(String("0xff8a2be2"));
const ColorRGB brown(String("0xffa52a2a"));
const ColorRGB burlywood(String("0xffdeb887"));
const ColorRGB cadetblue(String("0xff5f9ea0"));
const ColorRGB chartreuse(String("0xff7fff00"));
const ColorRGB chocolate(String("0xffd2691e"));
const ColorRGB coral(String("0xffff7f50"));
const ColorRGB cornflowerblue(String("0xff6495ed"));
const ColorRGB cornsilk(String("0xfffff8dc"));
const ColorRGB crimson(String("0xffdc143c"));
const ColorRGB cyan(String("0xff00ffff"));
const ColorRGB darkblue(String("0xff00008b"));
const ColorRGB darkcyan(String("0xff008b8b"));
const ColorRGB darkgoldenrod(String("0xffb8860b"));
// 0x55 is 85, a third of 255, which makes this grey darker than dimgrey (0x69, 105) and grey
// (0x80, 128).
const ColorRGB darkgrey(String("0xff555555"));
const ColorRGB darkgreen(String("0xff006400"));
const ColorRGB darkkhaki(String("0xffbdb76b"));
const ColorRGB darkmagenta(String("0xff8b008b"));
const ColorRGB darkolivegreen(String("0xff556b2f"));
const ColorRGB darkorange(String("0xffff8c00"));
const ColorRGB darkorchid(String("0xff9932cc"));
const ColorRGB darkred(String("0xff8b0000"));
const ColorRGB darksalmon(String("0xffe9967a"));
const ColorRGB darkseagreen(String("0xff8fbc8f"));
const ColorRGB darkslateblue(String("0xff483d8b"));
const ColorRGB darkslategrey(String("0xff2f4f4f"));
const ColorRGB darkturquoise(String("0xff00ced1"));
const ColorRGB darkviolet(String("0xff9400d3"));
const ColorRGB deeppink(String("0xffff1493"));
const ColorRGB deepskyblue(String("0xff00bfff"));
const ColorRGB dimgrey(String("0xff696969"));
const ColorRGB dodgerblue(String("0xff1e90ff"));
const ColorRGB firebrick(String("0xffb22222"));
const ColorRGB floralwhite(String("0xfffffaf0"));
const ColorRGB forestgreen(String("0xff228b22"));
// Same digits as magenta; change both or neither if the two names are to stay equal.
const ColorRGB fuchsia(String("0xffff00ff"));
const ColorRGB gainsboro(String("0xffdcdcdc"));
const ColorRGB gold(String("0xffffd700"));
const ColorRGB goldenrod(String("0xffdaa520"));
const ColorRGB grey(String("0xff808080"));
// Half strength: 0x80 is 128, about 0.502. The green with its component at 1.0 is lime.
const ColorRGB green(String("0xff008000"));
const ColorRGB greenyellow(String("0xffadff2f"));
const ColorRGB honeydew(String("0xfff0fff0"));
const ColorRGB hotpink(String("0xffff69b4"));
const ColorRGB indianred(String("0xffcd5c5c"));
const ColorRGB indigo(String("0xff4b0082"));
const ColorRGB ivory(String("0xfffffff0"));
const ColorRGB khaki(String("0xfff0e68c"));
const ColorRGB lavender(String("0xffe6e6fa"));
const ColorRGB lavenderblush(String("0xfffff0f5"));
const ColorRGB lemonchiffon(String("0xfffffacd"));
const ColorRGB lightblue(String("0xffadd8e6"));
const ColorRGB lightcoral(String("0xfff08080"));
const ColorRGB lightcyan(String("0xffe0ffff"));
const ColorRGB lightgoldenrodyellow(String("0xfffafad2"));
const ColorRGB lightgreen(String("0xff90ee90"));
const ColorRGB lightgrey(String("0xffd3d3d3"));
const ColorRGB lightpink(String("0xffffb6c1"));
const ColorRGB lightsalmon(String("0xffffa07a"));
const ColorRGB lightseagreen(String("0xff20b2aa"));
const ColorRGB lightskyblue(String("0xff87cefa"));
const ColorRGB lightslategrey(String("0xff778899"));
const ColorRGB lightsteelblue(String("0xffb0c4de"));
const ColorRGB lightyellow(String("0xffffffe0"));
const ColorRGB lime(String("0xff00ff00"));
const ColorRGB limegreen(String("0xff32cd32"));
const ColorRGB linen(String("0xfffaf0e6"));
const ColorRGB magenta(String("0xffff00ff"));
const ColorRGB maroon(String("0xff800000"));
const ColorRGB mediumaquamarine(String("0xff66cdaa"));
const ColorRGB mediumblue(String("0xff0000cd"));
const ColorRGB mediumorchid(String("0xffba55d3"));
const ColorRGB mediumpurple(String("0xff9370db"));
const ColorRGB mediumseagreen(String("0xff3cb371"));
const ColorRGB mediumslateblue(String("0xff7b68ee"));
const ColorRGB mediumspringgreen(String("0xff00fa9a"));
const ColorRGB mediumturquoise(String("0xff48d1cc"));
const ColorRGB mediumvioletred(String("0xffc71585"));
const ColorRGB midnightblue(String("0xff191970"));
const ColorRGB mintcream(String("0xfff5fffa"));
const ColorRGB mistyrose(String("0xffffe4e1"));
const ColorRGB navajowhite(String("0xffffdead"));
const ColorRGB navy(String("0xff000080"));
const ColorRGB oldlace(String("0xfffdf5e6"));
const ColorRGB olive(String("0xff808000"));
const ColorRGB olivedrab(String("0xff6b8e23"));
const ColorRGB orange(String("0xffffa500"));
const ColorRGB orangered(String("0xffff4500"));
const ColorRGB orchid(String("0xffda70d6"));
const ColorRGB palegoldenrod(String("0xffeee8aa"));
const ColorRGB palegreen(String("0xff98fb98"));
const ColorRGB paleturquoise(String("0xffafeeee"));
const ColorRGB palevioletred(String("0xffdb7093"));
const ColorRGB papayawhip(String("0xffffefd5"));
const ColorRGB peachpuff(String("0xffffdab9"));
const ColorRGB peru(String("0xffcd853f"));
const ColorRGB pink(String("0xffffc0cb"));
const ColorRGB plum(String("0xffdda0dd"));
const ColorRGB powderblue(String("0xffb0e0e6"));
const ColorRGB purple(String("0xff800080"));
// Given as doubles, yet equal to what "0xffff0000" would produce: in IEEE double arithmetic 255
// times the rounded 1/255 comes out as exactly 1.0, so the exact comparison in ColorRGB still
// holds.
const ColorRGB red(1.0, 0.0, 0.0);
const ColorRGB rosybrown(String("0xffbc8f8f"));
const ColorRGB royalblue(String("0xff4169e1"));
const ColorRGB saddlebrown(String("0xff8b4513"));
const ColorRGB salmon(String("0xfffa8072"));
const ColorRGB sandybrown(String("0xfff4a460"));
const ColorRGB seagreen(String("0xff2e8b57"));
const ColorRGB seashell(String("0xfffff5ee"));
const ColorRGB sienna(String("0xffa0522d"));
const ColorRGB silver(String("0xffc0c0c0"));
const ColorRGB skyblue(String("0xff87ceeb"));
const ColorRGB slateblue(String("0xff6a5acd"));
const ColorRGB slategrey(String("0xff708090"));
const ColorRGB snow(String("0xfffffafa"));
const ColorRGB springgreen(String("0xff00ff7f"));
const ColorRGB steelblue(String("0xff4682b4"));
const ColorRGB tan(String("0xffd2b48c"));
const ColorRGB teal(String("0xff008080"));
const ColorRGB thistle(String("0xffd8bfd8"));
const ColorRGB tomato(String("0xffff6347"));
const ColorRGB turquoise(String("0xff40e0d0"));
const ColorRGB violet(String("0xffee82ee"));
const ColorRGB wheat(String("0xfff5deb3"));
// The upper end of what text can express: two hexadecimal digits reach at most 255, hence 1.0. The
// constructor taking three doubles has no such limit and stores what it is given.
const ColorRGB white(String("0xffffffff"));
const ColorRGB whitesmoke(String("0xfff5f5f5"));
const ColorRGB yellow(String("0xffffff00"));
const ColorRGB yellowgreen(String("0xff9acd32"));

// Defining a colour above adds nothing here; entries need a separate insertion. Keys follow
// String's byte-wise order, so "Red" and "red" would be two different keys, with "Red" first.
std::map<String, std::uint32_t> colorsNameMap;

} // namespace Colors

namespace AudioWaveformMarker {
// A separate copy of the components, not a reference to black.
const ColorRGB DefaultMarkersColor(Colors::black);
} // namespace AudioWaveformMarker

} // namespace vortadsp
