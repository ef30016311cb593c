// A jsui box of a patch file as --draw shows it: its script run and painted on a canvas of
// the box's size, the picture embedded as a PNG image.
#ifndef MAXHOST_TOOL_JSUI_PICTURE_H
#define MAXHOST_TOOL_JSUI_PICTURE_H

#include <ostream>

#include "patch/patch_file.h"

namespace maxhost_tool {

// Writes the <image> of the box at (x, y), w by h, and answers true; false (nothing written)
// when the box names no script that can be found beside the patch being drawn or on the
// search path, or the script paints nothing: the box is then drawn as any other.
bool writeJsuiPicture(const PatchBox &box, double x, double y, double w, double h,
                      std::ostream &out);

} // namespace maxhost_tool

#endif
