// maxhost --draw PATCH: the patch file's picture on standard output.
#ifndef MAXHOST_TOOL_PATCH_SVG_COMMAND_H
#define MAXHOST_TOOL_PATCH_SVG_COMMAND_H

#include <ostream>
#include <string>

#include "draw/draw_view.h"
#include "draw/patch_svg.h"

namespace maxhost_tool {

// Writes the SVG picture of the patch file to out and answers the exit status. A file that
// cannot be read or holds no patcher draws nothing: "maxhost: PATH: WHAT" on err, status 1.
// A patcher with entries that make no sense (a box with no maxclass, a cord to a box that
// is not there) is drawn without them, each named on err the same way, and the status is 1
// as well, so that a script or a build notices that the picture is not the whole patch. The
// view is the one Max opens on unless `view` says otherwise (see draw_view.h); a tab that the
// patch does not have is an error. With an `output` file the picture goes there instead, in
// the format its name says (SVG, PNG, PDF: draw/picture_file.h), and is written however many
// problems were named; `painted` gives the boxes that paint themselves and `live` the state
// of the boxes that show one (patch_svg.h).
int drawPatchCommand(const std::string &path, std::ostream &out, std::ostream &err,
                     const DrawView &view = DrawView(), const std::string &output = std::string(),
                     const PaintedBoxes &painted = nullptr, const LiveLooks &live = nullptr);

} // namespace maxhost_tool

#endif
