// One host running scripts: the boxes, dictionaries and presets that lines make stay for the
// lines and scripts after them.
#ifndef MAXHOST_TOOL_SCRIPT_SESSION_H
#define MAXHOST_TOOL_SCRIPT_SESSION_H

#include <istream>
#include <stdexcept>
#include <string>

#include "box_table.h"
#include "named_dictionaries.h"
#include "preset_slots.h"

namespace maxhost_tool {

// A line the host cannot carry out; what() is the WHAT of the error line.
class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ScriptSession {
  public:
    ScriptSession() = default;
    ScriptSession(const ScriptSession &) = delete;
    ScriptSession &operator=(const ScriptSession &) = delete;

    // Runs one line of a script. A line that fails prints "maxhost: SCRIPT:LINE: WHAT" on
    // standard error and answers false.
    bool run_line(const std::string &script, long number, const std::string &line);
    // Runs the stream's lines in order, going on after a failed one; with a prompt, prints it
    // before reading each line. Answers whether every line ran.
    bool run_stream(const std::string &script, std::istream &in, const char *prompt = nullptr);
    // Prints an error line not tied to a line (a script that cannot be read) and fails.
    void report(const std::string &where, const std::string &what);
    bool failed() const { return failed_; }

    // Runs what the last event queued for the main thread (deferred calls, qelems), as Max does
    // after the current event; where names the event in an error line.
    void run_queued(const std::string &where);
    // The end of the last script: what is still queued runs, and the clocks still set are
    // reported in one line instead of being run for ever.
    void finish();
    // With realtime, wait lets real time pass as well as logical time.
    void set_realtime(bool on) { realtime_ = on; }
    bool realtime() const { return realtime_; }

  private:
    bool run_command(const std::string &where, const std::string &line);

    // Set up first and torn down last: the host's sinks and the built-in classes, and, at the
    // end, the unloading of externals once every object of theirs is gone.
    struct HostSetup {
        HostSetup();
        ~HostSetup();
    };
    HostSetup setup_;
    bool failed_ = false;
    bool realtime_ = false;

  public:
    // Destroyed in reverse: boxes first (their objects may hold dictionaries), then the
    // script's dictionaries, then the stored presets.
    PresetSlots presets;
    NamedDictionaries dictionaries;
    BoxTable boxes;
};

} // namespace maxhost_tool

#endif
