// Where a patch picture puts everything, in patch pixels: each box at its patching_rect, the
// lines of its text, its inlets and outlets, and the patch cords between them.
#ifndef MAXHOST_TOOL_PATCH_SVG_LAYOUT_H
#define MAXHOST_TOOL_PATCH_SVG_LAYOUT_H

#include <string>
#include <vector>

#include "draw/draw_view.h"
#include "patch/patch_file.h"

namespace maxhost_tool {

// The boxes with a look of their own; every other class, a placeholder for a class the host
// lacks included, looks like an object box, as Max shows a box whose text names a class.
enum class BoxLook {
    object,
    message,
    comment,
    bubble,
    panel,
    button,
    toggle,
    number,
    slider,
    umenu,
    textbutton,
    attrui,
    multislider,
    bpatcher,
    inlet,
    outlet,
};

// A comment saved with "bubble" 1 is a bubble comment.
BoxLook boxLook(const PatchBox &box);

struct TextLine {
    std::string text;
    double x, baseline; // the left end of the baseline
    double width;       // its width in Arial
};

// A box's lines, which lie in its PatchLayout's `text_lines` (one buffer for all boxes, not
// one allocation per box): valid while that layout lives, and not for a copy of it.
struct TextLines {
    const TextLine *first = nullptr;
    std::size_t count = 0;
    const TextLine *begin() const { return first; }
    const TextLine *end() const { return first + count; }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
};

struct BoxLayout {
    const PatchBox *box;
    BoxLook look;
    double x, y, width, height;
    double font_size;  // the box's saved "fontsize", else Max's default 12
    bool bold, italic; // from the box's saved "fontface"
    TextLines lines;
    // As drawn: the saved counts, raised where a cord needs a port the box did not save.
    long inlets, outlets;
};

struct CordLayout {
    double x1, y1;                 // the middle of the outlet, on the box's bottom edge
    std::vector<double> midpoints; // x y pairs between, as saved
    double x2, y2;                 // the middle of the inlet, on the box's top edge
    bool signal;                   // from an outlet saved as a signal outlet
};

// An inlet of a box, by the box's place in PatchLayout::boxes.
struct InletPlace {
    std::size_t box;
    long inlet;
    bool operator<(const InletPlace &o) const {
        return box != o.box ? box < o.box : inlet < o.inlet;
    }
    bool operator==(const InletPlace &o) const { return box == o.box && inlet == o.inlet; }
};

struct PatchLayout {
    double left, top, width, height; // the picture: the boxes' extent and a margin
    std::vector<BoxLayout> boxes;    // in the order of the file
    std::vector<CordLayout> cords;
    std::vector<TextLine> text_lines; // every box's lines, box after box
    // The inlets that a drawn signal cord enters, sorted, each once. A file saves the types of
    // a box's outlets but not of its inlets; only a signal inlet takes a signal cord, so these
    // are signal inlets, and an inlet that no signal cord enters is drawn as a message inlet.
    std::vector<InletPlace> signal_inlets;
};

// An outlet type that a patch file saves for audio: "signal", or "multichannelsignal".
bool isSignalType(const std::string &outlet_type);

// Whether the box saved outlet index as a signal outlet.
bool isSignalOutlet(const PatchBox &box, long index);

// Whether a drawn signal cord enters that inlet of layout.boxes[box].
bool isSignalInlet(const PatchLayout &layout, std::size_t box, long inlet);

constexpr double kPortWidth = 7;
constexpr double kPortHeight = 3;

// The boxes and cords that the view shows (see DrawView), each where the view puts it.
PatchLayout layOutPatch(const Patcher &patcher, const DrawView &view = DrawView());

// The left edge of port index of count along the box's width: the first at the left edge,
// the last at the right edge, the others evenly between, as Max spreads them.
double portLeft(const BoxLayout &box, long index, long count);

} // namespace maxhost_tool

#endif
