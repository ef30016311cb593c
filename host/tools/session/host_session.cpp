#include "session/host_session.h"

#include <cstdio>

#include "session/box_directory.h"
#include "session/output_buffer.h"
#include "text/atom_text.h"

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
    // Names in it come from files and scripts: escaped, so that the report stays one line.
    std::fprintf(stderr, "maxhost: %s: %s\n", consoleText(where.c_str()).c_str(),
                 consoleText(what.c_str()).c_str());
}

} // namespace maxhost_tool
