// A patcher drawn as an SVG picture that reads like the patch in Max (its default look in an
// unlocked patcher): every box at its patching_rect with its text, inlets on the top edge and
// outlets on the bottom edge, and the patch cords as straight lines from outlet to inlet.
#ifndef MAXHOST_TOOL_PATCH_SVG_H
#define MAXHOST_TOOL_PATCH_SVG_H

#include <ostream>

#include "patch/patch_file.h"

namespace maxhost_tool {

// Writes the picture of the patcher's own boxes and cords; a subpatcher shows as its box, as
// in the parent patcher's window. A cord to an inlet or outlet beyond the count its box saved
// still gets drawn, the box showing as many ports as its cords need.
void write_patch_svg(const Patcher &patcher, std::ostream &out);

} // namespace maxhost_tool

#endif
