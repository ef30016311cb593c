// The patch file being opened, for a box that opens a file of its own and looks for it beside
// that patch first, as an abstraction is looked for (pfft~).
#ifndef MAXHOST_TOOL_PATCH_BEING_OPENED_H
#define MAXHOST_TOOL_PATCH_BEING_OPENED_H

#include <string>

namespace maxhost_tool {

// While it lives, `path` is the patch being opened (restoring the one before after it).
class PatchBeingOpened {
public:
    explicit PatchBeingOpened(const std::string &path);
    ~PatchBeingOpened();
    PatchBeingOpened(const PatchBeingOpened &) = delete;
    PatchBeingOpened &operator=(const PatchBeingOpened &) = delete;

private:
    std::string outer_;
};

// The path of the patch being opened; empty for a box a script makes.
const std::string &patchBeingOpened();

} // namespace maxhost_tool

#endif
