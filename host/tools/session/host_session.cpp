#include "session/host_session.h"

#include <cstdio>

namespace maxhost_tool {

void HostSession::report(const std::string &where, const std::string &what) {
    failed_ = true;
    std::fflush(stdout); // so a terminal shows the error after the lines that led to it
    std::fprintf(stderr, "maxhost: %s: %s\n", where.c_str(), what.c_str());
}

} // namespace maxhost_tool
