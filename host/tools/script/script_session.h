// One host running scripts: the boxes, dictionaries and presets that lines make stay for the
// lines and scripts after them.
#ifndef MAXHOST_TOOL_SCRIPT_SESSION_H
#define MAXHOST_TOOL_SCRIPT_SESSION_H

#include <istream>
#include <string>

#include "session/host_session.h"
#include "session/script_error.h"

namespace maxhost_tool {

// Set up before the session's state and torn down after it: the host's sinks and the built-in
// classes, and, at the end, the unloading of externals once every object of theirs is gone.
struct HostSetup {
    HostSetup();
    ~HostSetup();
    HostSetup(const HostSetup &) = delete;
    HostSetup &operator=(const HostSetup &) = delete;
};

// The bases are made in the order written and destroyed in reverse, so the host is set up
// before the first box and the externals are unloaded after the last one.
class ScriptSession : private HostSetup, public HostSession {
  public:
    ScriptSession() = default;

    // Runs one line of a script. A line that fails prints "maxhost: SCRIPT:LINE: WHAT" on
    // standard error and answers false.
    bool run_line(const std::string &script, long number, const std::string &line);
    // Runs the stream's lines in order, going on after a failed one; with a prompt, prints it
    // before reading each line. Answers whether every line ran.
    bool run_stream(const std::string &script, std::istream &in, const char *prompt = nullptr);
};

} // namespace maxhost_tool

#endif
