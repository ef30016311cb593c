#include "session/host_session.h"

#include <cstdio>

#include "session/box_directory.h"
#include "session/output_buffer.h"

namespace maxhost_tool {

namespace {
HostSession *current_session = nullptr;
}

HostSession::HostSession() {
    boxDirectorySet(&boxes);
    current_session = this;
}

// The boxes go after this body; a built-in freed with them must find the directory empty.
HostSession::~HostSession() {
    boxDirectoryClear(&boxes);
    if (current_session == this)
        current_session = nullptr;
}

HostSession *currentHostSession() {
    return current_session;
}

void HostSession::report(const std::string &where, const std::string &what) {
    failed_ = true;
    flushOutput(); // so a terminal shows the error after the lines that led to it
    std::fprintf(stderr, "maxhost: %s: %s\n", where.c_str(), what.c_str());
}

} // namespace maxhost_tool
