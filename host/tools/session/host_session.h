// What a running host holds between one request and the next: the boxes, the named
// dictionaries and the stored presets, and whether anything has failed. The script runner and
// the patch reader both work on it; neither needs the other.
#ifndef MAXHOST_TOOL_HOST_SESSION_H
#define MAXHOST_TOOL_HOST_SESSION_H

#include <string>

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

private:
    bool failed_ = false;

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
