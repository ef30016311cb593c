// The patcher a pfft~ runs (or one voice of a poly~), opened from its file into boxes the
// owner keeps: the boxes of its top level and their cords (subpatchers, abstractions and
// bpatchers inside it are not opened: such a box is a placeholder that says so). The boxes are
// boxes of a patcher object of their own, inside the owner, so an external inside walks them
// as in any patcher; the table hears every free, so a walk never meets a box freed.
#ifndef MAXHOST_TOOL_PFFT_PATCHER_H
#define MAXHOST_TOOL_PFFT_PATCHER_H

#include <string>
#include <vector>

#include "ext.h"
#include "patch/patch_file.h"
#include "session/box_table.h"

namespace maxhost_tool {

class PfftPatcher {
public:
    // owner: the pfft~ or poly~ object whose box holds the patcher.
    explicit PfftPatcher(t_object *owner) : owner_(owner) {}
    PfftPatcher(const PfftPatcher &) = delete;
    PfftPatcher &operator=(const PfftPatcher &) = delete;
    // Frees the boxes, the newest first, then their patcher, then the file as read.
    ~PfftPatcher();

    // Makes the boxes of the file at `path`, each named `prefix` and its id (or varname), and
    // joins their cords; then sends "loadbang" to those that have it. What cannot be made is
    // a placeholder, and every problem is a line of `problems`. False when the file cannot be
    // read as a patcher (no box is made then). `owner` and `sides` name the owning class and
    // the objects that stand for its inlets and outlets, in what the placeholders say.
    bool open(const std::string &path, const std::string &prefix,
              std::vector<std::string> &problems, const char *owner = "pfft~",
              const char *sides = "fftin~, fftout~, in and out");

    // In creation order.
    std::vector<t_object *> objects() const { return boxes_.objects(); }
    // The patcher the boxes are in (null before open, or when memory ran out for it).
    t_object *patcher() const { return patcher_; }

private:
    // The file as read, kept while the boxes live: its JSON values allocate even as they are
    // freed, which must not happen while the pfft~ is being made (memory may be running out).
    // Freed after the boxes.
    Patcher file_;
    t_object *owner_;
    t_object *patcher_ = nullptr;
    BoxTable boxes_;
};

} // namespace maxhost_tool

#endif
