#include "session/host_session.h"

#include <cstdio>

#include "session/box_directory.h"
#include "session/output_buffer.h"

namespace maxhost_tool {

HostSession::HostSession() {
    boxDirectorySet(&boxes);
    // A box whose object went by another way than "free NAME" leaves no preset line either.
    boxes.onFreedElsewhere(
        [this](t_object *x, const std::string &name) { presets.forgetObject(x, name); });
}

// The boxes go after this body; a built-in freed with them must find the directory empty.
HostSession::~HostSession() {
    boxDirectoryClear(&boxes);
}

void HostSession::report(const std::string &where, const std::string &what) {
    failed_ = true;
    flushOutput(); // so a terminal shows the error after the lines that led to it
    std::fprintf(stderr, "maxhost: %s: %s\n", where.c_str(), what.c_str());
}

} // namespace maxhost_tool
