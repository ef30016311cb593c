/*
 * Declares the named colours as shared constants that are defined once in a source file, so
 * including this header makes no copies. ColorRGB has no constexpr constructor, so the constants
 * are built while the program loads; a static object in another unit cannot rely on them during
 * its own construction. A colour picked in code is checked by the compiler, whereas colorsNameMap
 * is a lookup at run time.
 */
#pragma once

#include <cstdint>
#include <map>

#include "vortadsp/ColorRGB.h"
#include "vortadsp/String.h"

namespace vortadsp {

/// The named colours of the CSS extended keyword table, "grey" spellings only,
/// without ghostwhite, lawngreen and moccasin, and with a darker darkgrey (0x555555).
namespace Colors {

extern const ColorRGB aliceblue;
extern const ColorRGB antiquewhite;
// In the CSS table aqua and cyan are the same colour, so comparing components cannot tell which
// name was used.
extern const ColorRGB aqua;
extern const ColorRGB aquamarine;
extern const ColorRGB azure;
extern const ColorRGB beige;
extern const ColorRGB bisque;
extern const ColorRGB black;
extern const ColorRGB blanchedalmond;
// ColorRGB has components called red, green and blue, so inside its member functions these short
// names mean the components, and the colours need the Colors prefix.
extern const ColorRGB blue;
extern const ColorRGB blueviolet;
extern const ColorRGB brown;
extern const ColorRGB burlywood;
extern const ColorRGB cadetblue;
extern const ColorRGB chartreuse;
extern const ColorRGB chocolate;
extern const ColorRGB coral;
extern const ColorRGB cornflowerblue;
extern const ColorRGB cornsilk;
extern const ColorRGB crimson;
extern const ColorRGB cyan;
extern const ColorRGB darkblue;
extern const ColorRGB darkcyan;
extern const ColorRGB darkgoldenrod;
// With 0x55 in each byte, a component is 85/255, one third. That makes it darker than dimgrey,
// whereas the CSS darkgrey is lighter than grey.
extern const ColorRGB darkgrey;
extern const ColorRGB darkgreen;
extern const ColorRGB darkkhaki;
extern const ColorRGB darkmagenta;
extern const ColorRGB darkolivegreen;
extern const ColorRGB darkorange;
extern const ColorRGB darkorchid;
extern const ColorRGB darkred;
extern const ColorRGB darksalmon;
extern const ColorRGB darkseagreen;
extern const ColorRGB darkslateblue;
extern const ColorRGB darkslategrey;
extern const ColorRGB darkturquoise;
extern const ColorRGB darkviolet;
extern const ColorRGB deeppink;
extern const ColorRGB deepskyblue;
extern const ColorRGB dimgrey;
extern const ColorRGB dodgerblue;
extern const ColorRGB firebrick;
extern const ColorRGB floralwhite;
extern const ColorRGB forestgreen;
// The same CSS colour as magenta.
extern const ColorRGB fuchsia;
extern const ColorRGB gainsboro;
extern const ColorRGB gold;
extern const ColorRGB goldenrod;
// Just this spelling is declared, so code that writes "gray" does not compile; the same holds for
// the dark, dim, light and slate variants.
extern const ColorRGB grey;
// The CSS green is about half intensity, 0x008000; the full green component belongs to lime.
extern const ColorRGB green;
extern const ColorRGB greenyellow;
extern const ColorRGB honeydew;
extern const ColorRGB hotpink;
extern const ColorRGB indianred;
extern const ColorRGB indigo;
extern const ColorRGB ivory;
extern const ColorRGB khaki;
extern const ColorRGB lavender;
extern const ColorRGB lavenderblush;
extern const ColorRGB lemonchiffon;
extern const ColorRGB lightblue;
extern const ColorRGB lightcoral;
extern const ColorRGB lightcyan;
extern const ColorRGB lightgoldenrodyellow;
extern const ColorRGB lightgreen;
extern const ColorRGB lightgrey;
extern const ColorRGB lightpink;
extern const ColorRGB lightsalmon;
extern const ColorRGB lightseagreen;
extern const ColorRGB lightskyblue;
extern const ColorRGB lightslategrey;
extern const ColorRGB lightsteelblue;
extern const ColorRGB lightyellow;
extern const ColorRGB lime;
extern const ColorRGB limegreen;
extern const ColorRGB linen;
extern const ColorRGB magenta;
extern const ColorRGB maroon;
extern const ColorRGB mediumaquamarine;
extern const ColorRGB mediumblue;
extern const ColorRGB mediumorchid;
extern const ColorRGB mediumpurple;
extern const ColorRGB mediumseagreen;
extern const ColorRGB mediumslateblue;
extern const ColorRGB mediumspringgreen;
extern const ColorRGB mediumturquoise;
extern const ColorRGB mediumvioletred;
extern const ColorRGB midnightblue;
extern const ColorRGB mintcream;
extern const ColorRGB mistyrose;
extern const ColorRGB navajowhite;
extern const ColorRGB navy;
extern const ColorRGB oldlace;
extern const ColorRGB olive;
extern const ColorRGB olivedrab;
extern const ColorRGB orange;
extern const ColorRGB orangered;
extern const ColorRGB orchid;
extern const ColorRGB palegoldenrod;
extern const ColorRGB palegreen;
extern const ColorRGB paleturquoise;
extern const ColorRGB palevioletred;
extern const ColorRGB papayawhip;
extern const ColorRGB peachpuff;
extern const ColorRGB peru;
extern const ColorRGB pink;
extern const ColorRGB plum;
extern const ColorRGB powderblue;
// In CSS this is a dark colour with red and blue at about half, 0x800080, not a shade close to
// violet, which is much lighter.
extern const ColorRGB purple;
extern const ColorRGB red;
extern const ColorRGB rosybrown;
extern const ColorRGB royalblue;
extern const ColorRGB saddlebrown;
extern const ColorRGB salmon;
extern const ColorRGB sandybrown;
extern const ColorRGB seagreen;
extern const ColorRGB seashell;
extern const ColorRGB sienna;
extern const ColorRGB silver;
extern const ColorRGB skyblue;
extern const ColorRGB slateblue;
extern const ColorRGB slategrey;
extern const ColorRGB snow;
extern const ColorRGB springgreen;
extern const ColorRGB steelblue;
// Shares its name with the tangent function of the C maths library. With a using directive for
// this namespace, a bare tan becomes ambiguous where that function is declared too, so write
// Colors::tan.
extern const ColorRGB tan;
extern const ColorRGB teal;
extern const ColorRGB thistle;
extern const ColorRGB tomato;
extern const ColorRGB turquoise;
extern const ColorRGB violet;
extern const ColorRGB wheat;
extern const ColorRGB white;
extern const ColorRGB whitesmoke;
extern const ColorRGB yellow;
// A colour added to this list also needs a definition in one source file; without it, units still
// compile and the link fails once the colour is used.
extern const ColorRGB yellowgreen;

/// Colour names to packed values; empty.
extern std::map<String, std::uint32_t> colorsNameMap;

} // namespace Colors

} // namespace vortadsp
