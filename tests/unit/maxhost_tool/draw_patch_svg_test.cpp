// maxhost --draw: the text, layout and SVG of patch pictures, the command's errors, and the
// committed patches and their pictures in docs/.
#include "draw/patch_svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "draw/patch_svg_command.h"
#include "draw/patch_svg_layout.h"
#include "draw/patch_svg_text.h"
#include "scratch_folder.h"
#include "test_files.h"

using namespace maxhost_tool;
namespace fs = std::filesystem;

namespace {

// The source tree, found from this file's own path, which the build passes in whole.
const fs::path kSourceRoot =
    fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

// Reads a patch that the test expects to be free of problems. The first problem is fetched only
// when the second check fails, so front() is not called on an empty list.
Patcher parsed(const std::string &text) {
    Patcher patcher;
    PatchProblems problems;
    EXPECT_TRUE(parsePatchText(text, patcher, problems));
    EXPECT_TRUE(problems.empty()) << problems.front();
    return patcher;
}

// A patch file with these boxes and lines (the JSON of their entries).
std::string patch_text(const std::string &boxes, const std::string &lines = "") {
    // Both arguments are JSON entries separated by commas, without the enclosing brackets. With no
    // lines given, the patch has an empty "lines" array.
    return R"({"patcher": {"fileversion": 1, "rect": [0.0, 0.0, 400.0, 300.0], "boxes": [)" +
           boxes + R"(], "lines": [)" + lines + "]}}";
}

std::string svg_of(const Patcher &patcher) {
    std::ostringstream out;
    writePatchSvg(patcher, out);
    return out.str();
}

// xmllint's complaints about the text as XML, empty when it is well-formed.
std::string xml_complaints(const std::string &svg) {
    const ScratchFolder dir("draw-patch-svg");
    // The text returned is not empty, so a missing folder fails the caller's comparison with ""
    // instead of passing as well-formed.
    if (!dir.made())
        return "no scratch folder for xmllint";
    const fs::path file = dir / "picture.svg", log = dir / "xmllint.log";
    // The temporary stream is closed at the end of this statement, so the whole picture is on disk
    // before xmllint opens it.
    std::ofstream(file, std::ios::binary) << svg;
    // The quotes keep a path with spaces in one piece. Standard error is redirected after standard
    // output, so both end up in the log.
    const std::string command =
        "xmllint --noout '" + file.string() + "' >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return status == 0 ? "" : "xmllint failed:\n" + ReadFile(log);
}

// The shell returns a status other than zero when the program cannot be found. The tests that need
// xmllint then skip themselves.
bool have_xmllint() {
    return std::system("xmllint --version >/dev/null 2>&1") == 0;
}

// The ampersand comes last in the table. If it came first, "&amp;lt;", which stands for the text
// "&lt;", would turn into "&lt;" and then wrongly into "<".
std::string xml_unescaped(std::string text) {
    const std::pair<const char *, const char *> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto &[entity, c] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), c);
    return text;
}

// The words of a text, single-spaced: wrapping may break a line at any run of white space.
std::string words(const std::string &text) {
    // Extraction with >> skips any run of white space, line ends included, so "a  b\n c" becomes
    // "a b c" and white space at either end disappears.
    std::istringstream in(text);
    std::string word, out;
    while (in >> word)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// The words that the picture writes inside the box's group.
std::string drawn_words(const std::string &svg, const std::string &escaped_id) {
    // The search runs over the raw SVG, so the caller passes the id as it is escaped there. An id
    // that is not found gives a text that names it, which then shows up in the failed comparison.
    const std::size_t start = svg.find("<g id=\"" + escaped_id + "\">");
    if (start == std::string::npos)
        return "<no group for " + escaped_id + ">";
    // The group ends at the next box's group or at the group that starts with fill="none",
    // whichever comes first. A search that finds nothing gives npos, the largest value, so the
    // minimum still picks the other one.
    std::size_t end =
        std::min(svg.find("\n<g id=", start + 1), svg.find("\n<g fill=\"none\"", start));
    std::string text;
    // The test against end also stops the loop when no text is left, because npos is never less
    // than end.
    for (std::size_t at = svg.find("<text ", start); at < end; at = svg.find("<text ", at + 1)) {
        const std::size_t open = svg.find('>', at) + 1;
        // The space keeps the last word of one drawn line apart from the first word of the next.
        // words() removes the surplus.
        text += " " + xml_unescaped(svg.substr(open, svg.find("</text>", open) - open));
    }
    return words(text);
}

// Returns a reference into the layout, so the layout must outlive it. An unknown id throws, which
// ends the test there instead of letting it go on with a box that does not exist.
const BoxLayout &laid_out(const PatchLayout &layout, const std::string &id) {
    for (const BoxLayout &b : layout.boxes)
        if (b.box->id == id)
            return b;
    throw std::runtime_error("no box " + id);
}

} // namespace

TEST(PatchSvgText, EscapesWhatXmlReservesAndReplacesWhatItForbids) {
    // Valid UTF-8 of two, three and four bytes passes unchanged, and so does a tab, which XML
    // allows. Bytes that form no valid character are replaced one by one with U+FFFD (EF BF BD):
    // the cut sequence of two bytes gives two of them, the encoded surrogate three.
    const struct {
        const char *text, *escaped;
    } cases[] = {
        {"print a&b <c> \"d\" 'e'", "print a&amp;b &lt;c&gt; &quot;d&quot; &apos;e&apos;"},
        {"caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x8E\xB5", "caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x8E\xB5"},
        {"tab\there", "tab\there"},
        {"bell\x07", "bell\xEF\xBF\xBD"},
        {"stray \xFF byte", "stray \xEF\xBF\xBD byte"},
        {"cut \xE2\x86", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xmlEscaped(c.text), c.escaped) << c.text;
}

// What "%.2f" writes, trimmed, for values at halves of a hundredth (where the binary value
// decides), near whole numbers, of both signs, at the bound and beyond; then random ones.
TEST(PatchSvgText, WritesNumbersAsPrintfRoundsThem) {
    // The reference that svgNumber is compared with: clamp, print with two decimals, then trim.
    // The longest text, "-10000000000.00", has 15 characters and fits the array.
    const auto printed = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", std::clamp(v, -1e10, 1e10));
        std::string s = text;
        // The text has a point and two decimals, so this loop stops at the point at the latest:
        // "100.00" becomes "100." and keeps the zeros of the whole number.
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        // A small negative value such as -0.004 prints as "-0.00", which is trimmed to "-0" and
        // must be written without its sign.
        return s == "-0" ? std::string("0") : s;
    };
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12
    // and 0.38. 0.005 is stored slightly above its decimal value and rounds up, while 0.015 and
    // 2.675 are stored slightly below and round down. The product 1e300 * 1e300 overflows to
    // infinity, which is written as 0.
    const struct {
        double v;
        const char *text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {-0.004, "0"},
        {-0.005, "-0.01"},
        {0.005, "0.01"},
        {0.015, "0.01"},
        {0.125, "0.12"},
        {0.375, "0.38"},
        {2.675, "2.67"},
        {1.005, "1"},
        {12.5, "12.5"},
        {12.05, "12.05"},
        {-3.336, "-3.34"},
        {99.999, "100"},
        {-99.995, "-100"},
        {1e10, "10000000000"},
        {3e10, "10000000000"},
        {-1e12, "-10000000000"},
        {1e300 * 1e300, "0"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(svgNumber(c.v), c.text) << c.v;
        // Infinity is left out here because the reference would clamp it to 10000000000, whereas
        // svgNumber writes 0.
        if (std::isfinite(c.v)) {
            EXPECT_EQ(svgNumber(c.v), printed(c.v)) << c.v;
        }
    }
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        // The exponent runs from -2 to 9, so the values range from within a hundredth of zero up
        // to a billion, with either sign.
        const double scale = std::pow(10.0, static_cast<double>(random() % 12) - 2);
        const double v = (static_cast<double>(random() % 2000001) / 1000000.0 - 1) * scale;
        // Steps of 0.0025 from -5 up to 4.9975, so that many values land on a half of a hundredth:
        // 2 / 400 is 0.005. The cast to a signed type comes before the subtraction, which would
        // wrap round in the unsigned type.
        const double quarters =
            static_cast<double>(static_cast<long long>(random() % 4000) - 2000) / 400;
        ASSERT_EQ(svgNumber(v), printed(v)) << v;
        ASSERT_EQ(svgNumber(quarters), printed(quarters)) << quarters;
    }
}

TEST(PatchSvgText, WrapsAtSpacesWithinTheWidth) {
    // The exact width of "ab ab" serves as the limit in the first two cases: a line that just fits
    // is kept, and with 0.01 less it breaks.
    const double ab = arialTextWidth("ab ab", 12);
    EXPECT_NEAR(arialTextWidth("lumo.rename", 12), 70.02, 0.01); // the font's own widths
    // A word wider than the limit is not split but gets a line of its own. "\r\n" counts as one
    // line break, so the blank line comes from the "\n" after it, and an empty text still gives
    // one empty line.
    const struct {
        const char *text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"ab ab ab", ab, {"ab ab", "ab"}},
        {"ab ab ab", ab - 0.01, {"ab", "ab", "ab"}},
        {"ab   cd", 1000, {"ab cd"}},
        {"  ab", 1000, {"ab"}},
        {"a-very-long-word x", 10, {"a-very-long-word", "x"}},
        {"one\ntwo\r\n\nthree\rfour", 1000, {"one", "two", "", "three", "four"}},
        {"", 1000, {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wrappedLines(c.text, c.width, 12), c.lines) << c.text;
}

TEST(PatchSvgLayout, SpreadsPortsFromEdgeToEdgeAndJoinsCordsToTheirMiddles) {
    const Patcher patcher = parsed(patch_text(
        R"({"box": {"id": "obj-1", "maxclass": "newobj", "text": "lumo.rename", "numinlets": 1,
                    "numoutlets": 3, "patching_rect": [30.0, 50.0, 100.0, 22.0]}},
           {"box": {"id": "obj-2", "maxclass": "message", "text": "info", "numinlets": 2,
                    "numoutlets": 1, "patching_rect": [200.0, 120.0, 57.0, 22.0]}},
           {"box": {"id": "obj-3", "maxclass": "newobj", "text": "print", "numinlets": 1,
                    "numoutlets": 0, "patching_rect": [30.0, 200.0, 40.0, 22.0]}})",
        R"({"patchline": {"source": ["obj-1", 2], "destination": ["obj-2", 1]}},
           {"patchline": {"source": ["obj-1", 0], "destination": ["obj-3", 0],
                          "midpoints": [33.5, 90.0, 10.0, 90.0, 10.0, 180.0]}})"));
    // The midpoints at x = 10 lie further left than any box, so the picture starts at 10 - 15 =
    // -5. The right edge of obj-2 at 257 plus the margin is 272, which makes the width 277. From
    // top to bottom it runs from 50 - 15 = 35 to 222 + 15 = 237, a height of 202.
    const PatchLayout layout = layOutPatch(patcher);
    const BoxLayout &rename = laid_out(layout, "obj-1");
    // The arguments are the port's index and the number of ports. A port is 7 wide: the last one
    // starts at 30 + 100 - 7 = 123, and the middle one of three halfway between 30 and 123, at
    // 76.5. A single port sits at the left edge, which avoids a division by zero gaps.
    EXPECT_EQ(portLeft(rename, 0, 1), 30.0);
    EXPECT_EQ(portLeft(rename, 1, 2), 123.0);
    EXPECT_EQ(portLeft(rename, 1, 3), 76.5);
    ASSERT_EQ(layout.cords.size(), 2u);
    // The cord leaves the last outlet of obj-1 at 123 + 3.5 = 126.5, on the bottom edge at 50 + 22
    // = 72. It enters the second inlet of obj-2 at 200 + 57 - 7 + 3.5 = 253.5, on the top edge.
    const CordLayout &to_info = layout.cords[0];
    EXPECT_EQ(std::vector<double>({to_info.x1, to_info.y1, to_info.x2, to_info.y2}),
              std::vector<double>({126.5, 72.0, 253.5, 120.0}));
    // The saved midpoints are kept as they are, in pairs of x and y, apart from the two end
    // points.
    EXPECT_EQ(layout.cords[1].midpoints,
              std::vector<double>({33.5, 90.0, 10.0, 90.0, 10.0, 180.0}));
    // The picture holds the boxes and the cords' midpoints, with a margin of 15.
    EXPECT_EQ(std::vector<double>({layout.left, layout.top, layout.width, layout.height}),
              std::vector<double>({-5.0, 35.0, 277.0, 202.0}));
}

TEST(PatchSvgLayout, SizesBoxesToTheirTextAsMaxDoes) {
    const Patcher patcher = parsed(patch_text(
        R"({"box": {"id": "narrow", "maxclass": "newobj", "text": "print renamed",
                    "patching_rect": [0.0, 0.0, 45.0, 22.0]}},
           {"box": {"id": "semicolon", "maxclass": "message", "text": "; lumo-rules info;\r set 1",
                    "patching_rect": [0.0, 50.0, 150.0, 22.0]}},
           {"box": {"id": "no-rect", "maxclass": "newobj", "text": "loadbang"}},
           {"box": {"id": "title", "maxclass": "comment", "text": "lumo.rename", "fontsize": 24.0,
                    "fontface": 1, "patching_rect": [0.0, 100.0, 200.0, 30.0]}},
           {"box": {"id": "toggle", "maxclass": "toggle", "patching_rect": [0.0, 150.0, 24.0, 24.0]}},
           {"box": {"id": "dial", "maxclass": "live.dial", "patching_rect": [50.0, 150.0, 40.0, 48.0]}},
           {"box": {"id": "float", "maxclass": "flonum", "patching_rect": [100.0, 150.0, 50.0, 22.0]}},
           {"box": {"id": "note", "maxclass": "number", "format": 4, "minimum": 60.0, "patching_rect": [160.0, 150.0, 50.0, 22.0]}},
           {"box": {"id": "places", "maxclass": "flonum", "numdecimalplaces": 2, "patching_rect": [220.0, 150.0, 50.0, 22.0]}})"));
    const PatchLayout layout = layOutPatch(patcher);
    // The lines are copied as plain strings, so that a box's wrapping can be compared with a list.
    const auto texts = [&](const std::string &id) {
        std::vector<std::string> lines;
        for (const TextLine &line : laid_out(layout, id).lines)
            lines.push_back(line.text);
        return lines;
    };
    // At font size 12 each further line adds 13 to the height: 22 for one line, 35 for two, 48 for
    // three. The semicolon case breaks after its first semicolon although no return stands there,
    // and the return after the second adds no blank line. The title's saved height of 30 grows to
    // 35 to hold its larger font.
    const struct {
        const char *id;
        BoxLook look;
        std::vector<std::string> lines;
        double height;
    } cases[] = {
        {"narrow", BoxLook::object, {"print", "renamed"}, 35}, // taller than saved, as in Max
        {"semicolon", BoxLook::message, {";", "lumo-rules info;", "set 1"}, 48},
        {"no-rect", BoxLook::object, {"loadbang"}, 22},
        {"title", BoxLook::comment, {"lumo.rename"}, 35},
        {"toggle", BoxLook::toggle, {}, 24},
        {"dial", BoxLook::object, {"live.dial"}, 48}, // a class with no look of its own
        {"float", BoxLook::number, {"0."}, 22},
        {"note", BoxLook::number, {"C3"}, 22}, // the box's format: MIDI note names
        {"places", BoxLook::number, {"0.00"}, 22},
    };
    for (const auto &c : cases) {
        const BoxLayout &b = laid_out(layout, c.id);
        EXPECT_EQ(b.look, c.look) << c.id;
        EXPECT_EQ(texts(c.id), c.lines) << c.id;
        EXPECT_EQ(b.height, c.height) << c.id;
    }
    // Without a saved rectangle the box is placed at the origin and is as wide as its text plus 10
    // of padding.
    const BoxLayout &loadbang = laid_out(layout, "no-rect");
    EXPECT_EQ(std::vector<double>({loadbang.x, loadbang.y}), std::vector<double>({0.0, 0.0}));
    EXPECT_NEAR(loadbang.width, 4 + arialTextWidth("loadbang", 12) + 6, 1e-9);
    // The saved fontface of 1 is read as bold.
    const BoxLayout &title = laid_out(layout, "title");
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.font_size, 24.0);
}

TEST(PatchSvgLayout, DrawsThePortsACordNeedsWhenTheBoxSavedNoCount) {
    // Neither box saves its port counts, and the cord uses index 1 at both ends, so two ports are
    // the fewest that can hold it.
    const Patcher patcher = parsed(patch_text(
        R"({"box": {"id": "a", "maxclass": "newobj", "text": "t b b", "patching_rect": [0.0, 0.0, 40.0, 22.0]}},
           {"box": {"id": "b", "maxclass": "newobj", "text": "pack 0 0", "patching_rect": [0.0, 60.0, 60.0, 22.0]}})",
        R"({"patchline": {"source": ["a", 1], "destination": ["b", 1]}})"));
    const PatchLayout layout = layOutPatch(patcher);
    EXPECT_EQ(laid_out(layout, "a").outlets, 2);
    EXPECT_EQ(laid_out(layout, "b").inlets, 2);
    ASSERT_EQ(layout.cords.size(), 1u);
    // With two ports, index 1 is at the right edge: 40 - 7 + 3.5 = 36.5 on the upper box and 60 -
    // 7 + 3.5 = 56.5 on the lower one.
    EXPECT_EQ(layout.cords[0].x1, 36.5);
    EXPECT_EQ(layout.cords[0].x2, 56.5);
}

TEST(PatchSvgLayout, HoldsCoordinatesOfABrokenFileWithinABillion) {
    const Patcher patcher = parsed(patch_text(
        R"({"box": {"id": "far", "maxclass": "newobj", "text": "x", "patching_rect": [1e308, -1e308, 10.0, 22.0]}})"));
    // The position is held at 1e9 and -1e9 before the margin of 15 is taken off. The size stays
    // that of the box and two margins, 10 + 30 and 22 + 30. At 1e308 a double could not tell the
    // box's left edge from its right.
    const PatchLayout layout = layOutPatch(patcher);
    EXPECT_EQ(std::vector<double>({layout.left, layout.top, layout.width, layout.height}),
              std::vector<double>({1e9 - 15, -1e9 - 15, 40.0, 52.0}));
}

TEST(PatchSvgLayout, TellsSignalCordsByTheOutletTypeTheSourceSaved) {
    // The entries of "outlettype" go by outlet, so the cord from outlet 0 carries a signal and the
    // one from outlet 1 does not.
    const Patcher patcher = parsed(patch_text(
        R"({"box": {"id": "osc", "maxclass": "newobj", "text": "cycle~ 440", "numinlets": 2,
                    "numoutlets": 2, "outlettype": ["signal", "bang"], "patching_rect": [0.0, 0.0, 70.0, 22.0]}},
           {"box": {"id": "out", "maxclass": "newobj", "text": "dac~", "numinlets": 2,
                    "numoutlets": 0, "patching_rect": [0.0, 60.0, 40.0, 22.0]}})",
        R"({"patchline": {"source": ["osc", 0], "destination": ["out", 0]}},
           {"patchline": {"source": ["osc", 1], "destination": ["out", 1]}})"));
    const PatchLayout layout = layOutPatch(patcher);
    ASSERT_EQ(layout.cords.size(), 2u);
    EXPECT_TRUE(layout.cords[0].signal);
    EXPECT_FALSE(layout.cords[1].signal);
    // The pair is the box's position in the patch and its inlet: box 1 is "out". Its inlet 1 is
    // not listed, because the cord that enters there comes from the "bang" outlet.
    EXPECT_EQ(layout.signal_inlets, std::vector<InletPlace>({{1, 0}}));
}

// The fixture's signal cords (one of them multichannel) are thick with a dashed stripe along
// the same points, its message cords plain; the signal outlets and the inlets that signal
// cords enter are in the signal shade, the other ports are not.
TEST(PatchSvg, DrawsSignalCordsAndPortsAsMaxMarksThem) {
    std::ostringstream out, err;
    ASSERT_EQ(drawPatchCommand((kSourceRoot / "tests/patches/signal_cords.maxpat").string(), out,
                               err, DrawView()),
              0)
        << err.str();
    const std::string svg = out.str();
    long thick = 0, striped = 0, plain = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1)) {
        const std::string line = svg.substr(at, svg.find('\n', at) - at);
        // The part of the line up to the closing quote of its first attribute, which includes the
        // points. It is used to check that the stripe follows the same path.
        const std::string points = line.substr(0, line.find("\" ") + 1);
        if (line.find("stroke-width=\"3\"") != std::string::npos) {
            ++thick;
            // The stripe must stand on the very next line, so that it is drawn directly over its
            // thick cord and no other cord comes between them.
            const std::size_t next = svg.find('\n', at) + 1;
            EXPECT_EQ(svg.compare(next, points.size(), points), 0) << "no stripe along " << line;
        } else if (line.find("stroke-dasharray=") != std::string::npos) {
            ++striped;
        } else {
            // Anything neither thick nor dashed must be a message cord, and that sets no stroke
            // attribute of its own.
            EXPECT_EQ(line.find("stroke"), std::string::npos) << line;
            ++plain;
        }
    }
    EXPECT_EQ(thick, 5);
    EXPECT_EQ(striped, 5);
    EXPECT_EQ(plain, 2);
    const std::string signal_port = "fill=\"#c9bd5e\"";
    // The counts take inlets and outlets together. obj-3 and obj-7 must have no port in the signal
    // shade, which shows that the shade is not given to every port.
    const struct {
        const char *id;
        long signal_ports;
    } boxes[] = {{"obj-2", 1}, {"obj-3", 0}, {"obj-4", 2}, {"obj-5", 2},
                 {"obj-6", 1}, {"obj-7", 0}, {"obj-8", 1}, {"obj-9", 1}};
    for (const auto &b : boxes) {
        const std::size_t start = svg.find(std::string("<g id=\"") + b.id + "\">");
        ASSERT_NE(start, std::string::npos) << b.id;
        // The same bounds as in drawn_words, so that the ports of the next box are not counted
        // with this one's.
        const std::size_t end =
            std::min(svg.find("\n<g id=", start + 1), svg.find("\n<g fill=\"none\"", start));
        long found = 0;
        for (std::size_t at = svg.find(signal_port, start); at < end;
             at = svg.find(signal_port, at + 1))
            ++found;
        EXPECT_EQ(found, b.signal_ports) << b.id;
    }
}

TEST(PatchSvg, WritesWellFormedXmlInMaxsOrderOfLayers) {
    if (!have_xmllint())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    // Reserved characters stand in texts and in an id, and the second text ends in a control
    // character that JSON can hold but XML cannot. The panel comes last in the file, so file order
    // alone would not put it at the bottom.
    const std::string svg = svg_of(parsed(patch_text(
        R"({"box": {"id": "obj-1", "maxclass": "message", "text": "set <a> & \"b\"",
                    "numinlets": 2, "numoutlets": 1, "patching_rect": [30.0, 50.0, 100.0, 22.0]}},
           {"box": {"id": "obj-2", "maxclass": "comment", "text": "x < y & 'z'\u0001",
                    "patching_rect": [150.0, 50.0, 100.0, 20.0]}},
           {"box": {"id": "<&>", "maxclass": "newobj", "text": "print", "numinlets": 1,
                    "numoutlets": 0, "patching_rect": [30.0, 100.0, 40.0, 22.0]}},
           {"box": {"id": "obj-4", "maxclass": "panel", "patching_rect": [10.0, 10.0, 300.0, 150.0],
                    "bgcolor": [1.0, 0.5, 0.0, 0.5]}})",
        R"({"patchline": {"source": ["obj-1", 0], "destination": ["<&>", 0]}})")));
    EXPECT_EQ(xml_complaints(svg), "");
    EXPECT_EQ(drawn_words(svg, "obj-1"), "set <a> & \"b\"");
    EXPECT_EQ(drawn_words(svg, "obj-2"), "x < y & 'z'\xEF\xBF\xBD");
    // The id is given in its escaped form, as it stands in the SVG.
    EXPECT_EQ(drawn_words(svg, "&lt;&amp;&gt;"), "print");
    // The colour's parts run from 0 to 1: 0.5 * 255 = 127.5 is rounded to 128, hex 80. The fourth
    // part becomes the opacity.
    EXPECT_NE(svg.find("fill=\"#ff8000\" fill-opacity=\"0.5\""), std::string::npos);
    // The panel lies under the boxes, which lie under the cords.
    const std::size_t panel = svg.find("<g id=\"obj-4\">"), message = svg.find("<g id=\"obj-1\">");
    // A panel that was not drawn at all fails here too, since npos is less than nothing.
    EXPECT_LT(panel, message);
    EXPECT_LT(message, svg.find("<polyline"));
    // A comment is text on the canvas: no frame, no ports.
    const std::size_t comment = svg.find("<g id=\"obj-2\">");
    EXPECT_EQ(svg.substr(comment, svg.find("</g>\n</g>", comment) - comment).find("<rect x="),
              std::string::npos);
}

TEST(DrawPatchCommand, ReportsFilesItCannotDrawAndDrawsWhatItCan) {
    const ScratchFolder scratch("draw-patch-command");
    ASSERT_TRUE(scratch.made());
    const fs::path dir = scratch.path();
    // Problems are of two kinds. A file that cannot be read as a patcher gives no picture, while a
    // cord to an unknown box is reported with status 1 and the rest is still drawn. An empty
    // patcher is no error.
    const struct {
        const char *name, *content;
        int status;
        const char *error; // after "maxhost: PATH: "
        bool draws;
    } cases[] = {
        {"missing.maxpat", nullptr, 1, "cannot read: No such file or directory", false},
        {"not-json.maxpat", "{\"patcher\": ", 1, "not JSON: ", false},
        {"not-a-patcher.maxpat", "{\"boxes\": []}", 1,
         "not a patcher: no \"patcher\" object at the top", false},
        {"bad-line.maxpat",
         R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "maxclass": "newobj", "text": "print",
             "patching_rect": [0.0, 0.0, 40.0, 22.0]}}],
             "lines": [{"patchline": {"source": ["obj-9", 0], "destination": ["obj-1", 0]}}]}})",
         1, "line 1: no box obj-9", true},
        {"fine.maxpat", R"({"patcher": {"boxes": []}})", 0, nullptr, true},
    };
    for (const auto &c : cases) {
        const fs::path path = dir / c.name;
        // Removing a file that is not there is no error. It makes sure that the case without
        // content finds no file.
        fs::remove(path);
        if (c.content)
            std::ofstream(path, std::ios::binary) << c.content;
        std::ostringstream out, err;
        EXPECT_EQ(drawPatchCommand(path.string(), out, err), c.status) << c.name;
        const std::string errors = err.str();
        if (c.error) {
            // The start of the message is compared, not the whole, so the details that follow "not
            // JSON: " are left open.
            const std::string start = "maxhost: " + path.string() + ": " + c.error;
            EXPECT_EQ(errors.compare(0, start.size(), start), 0) << errors;
            // One problem must give exactly one line of output.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        } else {
            EXPECT_EQ(errors, "") << c.name;
        }
        // The closing tag shows that a picture was written to its end, and its absence that none
        // was completed.
        EXPECT_EQ(out.str().find("</svg>\n") != std::string::npos, c.draws) << c.name;
    }
}

// Every committed patch draws: well-formed XML in which every box with a text shows all its
// words in its own group. The patches read with no problem, except tests/patches/bad_*, the
// bad input of the patch reader's tests, which draw what can be read of them.
TEST(CommittedPatches, DrawWithEveryBoxsText) {
    if (!have_xmllint())
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    std::vector<fs::path> patches;
    for (const char *folder : {"docs/examples", "tests/patches", "help"}) {
        const fs::path dir = kSourceRoot / folder;
        // Iterating over a folder that does not exist would throw, so such a folder is passed
        // over.
        if (fs::is_directory(dir))
            for (const fs::directory_entry &e : fs::directory_iterator(dir))
                if (e.path().extension() == ".maxpat" || e.path().extension() == ".maxhelp")
                    patches.push_back(e.path());
    }
    // Without this check the test would pass with nothing examined if the source folder were
    // wrong.
    ASSERT_FALSE(patches.empty()) << "no patches under " << kSourceRoot;
    for (const fs::path &path : patches) {
        SCOPED_TRACE(path.string());
        // Searching backwards from position 0 can match only at the start, so this is true for
        // names that begin with "bad_".
        const bool bad_on_purpose = path.filename().string().rfind("bad_", 0) == 0;
        Patcher patcher;
        PatchProblems problems;
        const bool read = readPatchFile(path.string(), patcher, problems);
        if (!bad_on_purpose) {
            EXPECT_TRUE(read);
            EXPECT_EQ(problems, PatchProblems());
        }
        // A patch that cannot be read has no picture to check. If it was meant to be good, the
        // check above has already failed.
        if (!read)
            continue;
        const std::string svg = svg_of(patcher);
        EXPECT_EQ(xml_complaints(svg), "");
        for (const PatchBox &box : patcher.boxes) {
            if (!box.text.empty()) {
                // Both sides are reduced to single-spaced words, so the places where the picture
                // wraps a text do not matter, but a lost or reordered word does.
                EXPECT_EQ(drawn_words(svg, xmlEscaped(box.id)), words(box.text)) << box.id;
            }
        }
    }
}

// Each docs/NAME.svg is what --draw makes now of the patch it shows, NAME.maxpat in
// docs/examples/ or tests/patches/, or NAME.maxhelp in tests/patches/ or help/, so the
// pictures never drift.
TEST(CommittedPatches, DocsPicturesAreWhatDrawMakesNow) {
    for (const fs::directory_entry &e : fs::directory_iterator(kSourceRoot / "docs")) {
        if (e.path().extension() != ".svg")
            continue;
        SCOPED_TRACE(e.path().string());
        const std::string name = e.path().stem().string();
        // The candidates are tried in the order listed and the first that exists is kept, so a
        // patch in docs/examples is chosen before one of the same name elsewhere.
        fs::path source;
        for (const fs::path &candidate : {kSourceRoot / "docs/examples" / (name + ".maxpat"),
                                          kSourceRoot / "tests/patches" / (name + ".maxpat"),
                                          kSourceRoot / "tests/patches" / (name + ".maxhelp"),
                                          kSourceRoot / "help" / (name + ".maxhelp")})
            if (source.empty() && fs::exists(candidate))
                source = candidate;
        // A picture whose patch was deleted or renamed ends the test here, with the picture's path
        // in the trace.
        ASSERT_FALSE(source.empty()) << "no patch for this picture";
        std::ostringstream out, err;
        EXPECT_EQ(drawPatchCommand(source.string(), out, err), 0) << err.str();
        // The comparison is byte for byte. Comparing inside EXPECT_TRUE keeps two whole pictures
        // out of the failure message, which gives the command to redraw instead.
        EXPECT_TRUE(out.str() == ReadFile(e.path()))
            << "redraw it: maxhost --draw " << fs::relative(source, kSourceRoot).string()
            << " > docs/" << name << ".svg";
    }
}

// The view Max opens on and the others the command line picks, on the fixture patches: which
// patcher is drawn, hidden boxes and cords, presentation mode, bpatcher contents and the looks
// of user-interface boxes.
TEST(DrawView, ShowsWhatMaxShows) {
    // A view as plain fields: a table of DrawView (which holds a string) makes GCC 12 warn of
    // an uninitialised string when it optimises.
    struct ViewCase {
        // The defaults are the view Max opens on, so a case written as {} is locked, not in
        // presentation mode and names no tab.
        bool unlocked = false, presentation = false;
        const char *tab = "";
    };
    // The texts in shown and absent are looked up in the raw SVG. Entries such as ">0<" therefore
    // match the whole content of an element, and "x=\"30.5\"" matches a coordinate. On the first
    // tab, unlocking raises the cords from 1 to 3: the hidden cord and the one into the hidden
    // box.
    const struct {
        const char *file;
        ViewCase view_case;
        std::vector<const char *> shown, absent;
        long cords; // polylines drawn, -1 when not checked
    } cases[] = {
        // A help file with tabs opens on its first tab; the root is behind the tabs. Locked,
        // the hidden box and the hidden cord are left out, and the cord into the hidden box.
        {"tests/patches/tabs.maxhelp",
         {},
         {"The basic tab", "print shown"},
         {"The root, behind the tabs", "The second tab", "print secret"},
         1},
        {"tests/patches/tabs.maxhelp", {true, false, ""}, {"The basic tab", "print secret"}, {}, 3},
        {"tests/patches/tabs.maxhelp",
         {false, false, "more"},
         {"The second tab", "print only_patching"},
         {"The basic tab"},
         1},
        {"tests/patches/tabs.maxhelp",
         {false, true, "more"},
         {"in presentation", "x=\"30.5\""},
         {"The second tab", "print only_patching"},
         0},
        // User-interface boxes with their looks, not their class names: the values a number
        // box and a flonum show, a menu's first item, a button's text, attrui's attribute.
        {"tests/patches/tabs.maxhelp",
         {},
         {">0<", ">0.<", ">first<", ">Press<", ">mode<", ">A bubble that explains<"},
         {">umenu<", ">textbutton<", ">attrui<", ">multislider<", ">slider<", ">toggle<"},
         -1},
        // Both bpatchers show their contents, clipped to their boxes.
        {"tests/patches/bpatcher.maxpat",
         {},
         {"embedded", "print from_file", "a patcher of its own", "clip-path=\"url(#clip"},
         {},
         -1},
    };
    for (const auto &c : cases) {
        DrawView view;
        view.unlocked = c.view_case.unlocked;
        view.presentation = c.view_case.presentation;
        view.tab = c.view_case.tab;
        SCOPED_TRACE(std::string(c.file) + " tab " + view.tab + (view.unlocked ? " unlocked" : "") +
                     (view.presentation ? " presentation" : ""));
        std::ostringstream out, err;
        EXPECT_EQ(drawPatchCommand((kSourceRoot / c.file).string(), out, err, view), 0)
            << err.str();
        const std::string svg = out.str();
        for (const char *text : c.shown)
            EXPECT_NE(svg.find(text), std::string::npos) << text;
        for (const char *text : c.absent)
            EXPECT_EQ(svg.find(text), std::string::npos) << text;
        // Some cases check looks or contents and leave the number of cords open with -1.
        if (c.cords >= 0) {
            long polylines = 0;
            for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
                 at = svg.find("<polyline", at + 1))
                ++polylines;
            EXPECT_EQ(polylines, c.cords);
        }
    }
}

// A bpatcher file that shows itself three times: each of its boxes shows its contents once, and
// inside those the file is an empty box, where drawing it again would triple the picture at each
// level.
TEST(DrawView, ABpatcherFileInsideItselfIsDrawnEmpty) {
    // A file that contains itself is no error for the command: the status must be 0.
    std::ostringstream out, err;
    EXPECT_EQ(drawPatchCommand((kSourceRoot / "tests/patches/bad_bpatcher_thrice.maxpat").string(),
                               out, err, DrawView()),
              0)
        << err.str();
    const std::string svg = out.str();
    // Each bpatcher whose contents are drawn has one clipping path, so three boxes give 3. Drawing
    // one level more would add three inside each of them, 3 + 9 = 12.
    long clips = 0;
    for (std::size_t at = svg.find("<clipPath"); at != std::string::npos;
         at = svg.find("<clipPath", at + 1))
        ++clips;
    EXPECT_EQ(clips, 3);
}

TEST(DrawView, ATabThatIsNotThereIsAnError) {
    std::ostringstream out, err;
    DrawView view;
    // The fixture has tabs, but none of this name. The command must refuse and not fall back to
    // the first tab.
    view.tab = "nowhere";
    EXPECT_EQ(
        drawPatchCommand((kSourceRoot / "tests/patches/tabs.maxhelp").string(), out, err, view), 1);
    // The message lists the tabs that exist, so that the user can correct the name.
    EXPECT_NE(err.str().find("no tab \"nowhere\"; its tabs are basic, more"), std::string::npos)
        << err.str();
    // Nothing may reach the output stream, not even the start of a picture.
    EXPECT_EQ(out.str(), "");
}
