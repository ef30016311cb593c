// What a running host holds between one request and the next: the boxes, the named
// dictionaries and the stored presets, and whether anything has failed. The script runner and
// the patch reader both work on it; neither needs the other.
#ifndef MAXHOST_TOOL_HOST_SESSION_H
#define MAXHOST_TOOL_HOST_SESSION_H

#include <string>
#include <vector>

#include "ext.h"

#include "session/box_table.h"
#include "session/named_dictionaries.h"
#include "session/preset_slots.h"

namespace maxhost_tool {

class HostSession {
public:
    HostSession();
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Prints "maxhost: WHERE: WHAT" on standard error and marks the session failed.
    void report(const std::string &where, const std::string &what);
    bool failed() const { return failed_; }

    // The patcher of the script's own boxes (named as the script names them).
    t_object *topPatcher() const { return top_patcher_; }
    // A new patcher the session keeps until it ends (a patch file's, a subpatcher's); null
    // when memory runs out.
    t_object *newPatcher(t_object *owner, const std::string &name, const std::string &path);
    // Whether the patcher is one of this session's, or inside one.
    bool holdsPatcher(t_object *patcher) const;

private:
    bool failed_ = false;
    // Freed after the boxes, the newest first (a subpatcher's before the patcher it is in).
    struct Patchers {
        std::vector<t_object *> list;
        ~Patchers();
    } patchers_;
    t_object *top_patcher_ = nullptr;

public:
    // Destroyed in reverse: boxes first (their objects may hold dictionaries), then the
    // script's dictionaries, then the stored presets.
    PresetSlots presets;
    NamedDictionaries dictionaries;
    BoxTable boxes;
};

// The session running now, for the built-ins that make and delete boxes as a patch's scripts
// do (js's this.patcher); null when none runs, and while the last session's boxes are freed.
HostSession *currentHostSession();

} // namespace maxhost_tool

#endif
