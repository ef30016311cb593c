// The patch file being opened, kept while openPatch runs.
#include "patch/patch_being_opened.h"

#include <utility>

namespace maxhost_tool {

namespace {

std::string &current() {
    static std::string path;
    return path;
}

} // namespace

PatchBeingOpened::PatchBeingOpened(const std::string &path) : outer_(current()) {
    current() = path;
}

PatchBeingOpened::~PatchBeingOpened() {
    current() = std::move(outer_);
}

const std::string &patchBeingOpened() {
    return current();
}

} // namespace maxhost_tool
