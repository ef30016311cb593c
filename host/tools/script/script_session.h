// One host running scripts: the boxes, dictionaries and presets that lines make stay for the
// lines and scripts after them.
#ifndef MAXHOST_TOOL_SCRIPT_SESSION_H
#define MAXHOST_TOOL_SCRIPT_SESSION_H

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "session/host_session.h"
#include "session/script_error.h"
#include "text/script_words.h"

namespace maxhost_tool {

struct Command;

// Set up before the session's state and torn down after it: the host's sinks and the built-in
// classes, and, at the end, the unloading of externals once every object of theirs is gone.
struct HostSetup {
    HostSetup();
    ~HostSetup();
    HostSetup(const HostSetup &) = delete;
    HostSetup &operator=(const HostSetup &) = delete;
};

// The atom an unquoted word read as, kept for its position in the line under the word's
// version: a script repeats its words, and a word whose text did not change is not read again.
struct WordAtom {
    std::uint64_t version = 0; // no word with a text has version 0
    t_atom atom{};
};

// The bases are made in the order written and destroyed in reverse, so the host is set up
// before the first box and the externals are unloaded after the last one.
class ScriptSession : private HostSetup, public HostSession {
public:
    ScriptSession() = default;

    // Runs one line of a script. A line that fails prints "maxhost: SCRIPT:LINE: WHAT" on
    // standard error and answers false.
    bool runLine(const std::string &script, long number, const std::string &line);
    // Runs the stream's lines in order, going on after a failed one; with a prompt, prints it
    // before reading each line. Answers whether every line ran.
    bool runStream(const std::string &script, std::istream &in, const char *prompt = nullptr);
    // The same for a stream that is a whole file at hand (a regular file): read in large
    // blocks ahead of the lines, where runStream reads no further than the line it runs (a
    // pipe or a terminal gives each line as it comes).
    bool runFile(const std::string &script, std::istream &in);

    // Runs what the last event queued for the main thread (deferred calls, qelems), as Max does
    // after the current event; where names the event in an error line.
    void runQueued(const std::string &where);
    // The end of the last script: what is still queued runs, and the clocks still set are
    // reported in one line instead of being run for ever.
    void finish();
    // With realtime, wait lets real time pass as well as logical time.
    void setRealtime(bool on) { realtime_ = on; }
    bool realtime() const { return realtime_; }

private:
    // where: the line's name for an error line ("SCRIPT:LINE"), made only when one is written.
    bool runCommand(const std::string &script, long number, const std::string &line);
    bool queueRan();
    // "cannot read the script", with the reason errno gives, for the line that was not read.
    void reportUnread(const std::string &script, long number);

    // The words and the expanded text of the lines being run, kept from line to line so that
    // a line allocates nothing for them; a line run from within another takes a pair of its own.
    struct LineBuffers {
        std::vector<Word> words;
        std::string expanded;
        std::vector<WordAtom> atoms; // what each word position last read as
        // The command the first word named last, under that word's version.
        std::uint64_t command_version = 0;
        void (*command)(Command &) = nullptr;
    };
    std::vector<std::unique_ptr<LineBuffers>> spare_;

    bool realtime_ = false;
};

} // namespace maxhost_tool

#endif
