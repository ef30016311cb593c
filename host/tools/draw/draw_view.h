// How a patch is looked at when it is drawn: which patcher of the file, locked or unlocked,
// patching or presentation mode. By default, what Max shows when it opens the file.
#ifndef MAXHOST_TOOL_DRAW_VIEW_H
#define MAXHOST_TOOL_DRAW_VIEW_H

#include <string>

#include "patch/patch_file.h"

namespace maxhost_tool {

struct DrawView {
    // Unlocked, as while editing: hidden boxes and hidden cords are drawn too. Locked (the
    // default, as Max opens a patch) leaves them out, and the cords of hidden boxes with them.
    bool unlocked = false;
    // Presentation mode: only the boxes added to the presentation, at their presentationRect,
    // and no cords. Also what a patcher saved with "openinpresentation" 1 opens in.
    bool presentation = false;
    // The tab to show of a patcher with tabs (subpatchers saved with "showontab" 1), by its
    // title: the subpatcher box's text after "p ". Empty: the tab Max opens on.
    std::string tab;
};

// The tabs of a patcher: its subpatcher boxes shown on tabs, in the order of the file.
std::vector<const PatchBox *> patcherTabs(const Patcher &root);

// A tab's title: the box text after "p " (or the whole text), as the tab shows it.
std::string tabTitle(const PatchBox &box);

// The patcher drawn for this view: the tab named by view.tab; else, when the root has tabs,
// the first one, unless the root saved "showrootpatcherontab" 1 (then the root is the first
// tab and is shown). Null, with `problem` set, when view.tab names no tab.
const Patcher *shownPatcher(const Patcher &root, const DrawView &view, std::string &problem);

// Whether the saved object holds `key` with a true number (1, 1.0), as Max saves flags.
bool savedFlag(const Json &saved, const char *key);

} // namespace maxhost_tool

#endif
