// A patcher drawn as an SVG picture that reads like the patch in Max (its default look in an
// unlocked patcher): every box at its patching_rect with its text, inlets on the top edge and
// outlets on the bottom edge, and the patch cords as straight lines from outlet to inlet.
#ifndef MAXHOST_TOOL_PATCH_SVG_H
#define MAXHOST_TOOL_PATCH_SVG_H

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "draw/draw_view.h"
#include "patch/patch_file.h"

namespace maxhost_tool {

// Writes the picture of the patcher's own boxes and cords; a subpatcher shows as its box, as
// in the parent patcher's window. A cord to an inlet or outlet beyond the count its box saved
// still gets drawn, the box showing as many ports as its cords need.
// The patcher of a bpatcher's file, by the name the box saved; null when it cannot be read.
using BpatcherFiles = std::function<const Patcher *(const std::string &name)>;

// The most boxes one picture draws through bpatchers: files that each show the next several
// times multiply at each level (17 files of 4 would be 4^16 boxes), so past this the
// bpatchers left are drawn as empty frames.
constexpr std::size_t kMaxBoxesThroughBpatchers = 100000;

// The picture of a box painted by its object's own paint method (a UI box of a running patch),
// as the bytes of a PNG file of the box's size; empty for a box drawn with the look of its
// class. Only the boxes of the patcher itself with no look of their own (an object box, or a
// class the picture does not know) are asked, not those inside a bpatcher.
using PaintedBoxes = std::function<std::string(const PatchBox &box, double width, double height)>;

// A box's state in a running patch, for the classes whose look shows one: drawn instead of
// the state the file gives them (a toggle off, a slider at its minimum, a number box's first
// value).
struct LiveLook {
    bool on = false;    // a toggle's X
    double along = 0;   // a slider's knob: 0 at the bottom (or left) to 1 at the top (or right)
    bool lying = false; // a slider drawn left to right
    std::string text;   // what a number box shows
};
// Fills the look of a toggle, slider, number or flonum box of the patcher itself from its
// object; false for a box with no object (its look then comes from the file).
using LiveLooks = std::function<bool(const PatchBox &box, LiveLook &look)>;

// Draws the patcher as the view shows it (presentation mode too when the patcher was saved to
// open in it). An embedded bpatcher, or one whose file `files` finds, shows its contents
// clipped to its box. False when bpatchers were left empty at kMaxBoxesThroughBpatchers.
bool writePatchSvg(const Patcher &patcher, std::ostream &out, const DrawView &view = DrawView(),
                   const BpatcherFiles &files = nullptr, const PaintedBoxes &painted = nullptr,
                   const LiveLooks &live = nullptr);

// Writes the picture of one box alone, the picture's size the box's and no ports, with the look
// `live` gives it (a built-in UI box of a running patch as `picture` shows it).
void writeBoxSvg(const PatchBox &box, std::ostream &out, const LiveLooks &live);

} // namespace maxhost_tool

#endif
