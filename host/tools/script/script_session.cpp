#include "script/script_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "builtins/builtin_classes.h"
#include "maxhost/host.h"
#include "script/commands.h"
#include "session/host_output.h"
#include "session/output_buffer.h"
#include "text/atom_text.h"
#include "text/script_words.h"
#include "text/time_text.h"

namespace maxhost_tool {

HostSetup::HostSetup() {
    install_host_output();
    register_builtin_classes();
}

HostSetup::~HostSetup() {
    maxhost_unload_externals();
    flush_output();
}

void ScriptSession::run_queued(const std::string &where) {
    if (maxhost_run_queued() != MAX_ERR_NONE)
        report(where, "the low-priority queue stopped: its calls kept queueing more");
}

void ScriptSession::finish() {
    run_queued("end");
    const std::string pending = pending_clocks_line();
    if (!pending.empty())
        print_line(pending);
}

bool ScriptSession::run_line(const std::string &script, long number, const std::string &line) {
    const std::string where = script + ":" + std::to_string(number);
    const bool ran = run_command(where, line);
    run_queued(where);
    return ran;
}

bool ScriptSession::run_command(const std::string &where, const std::string &line) {
    try {
        // A comment is skipped before expansion, so its text is never looked at.
        const std::size_t first = line.find_first_not_of(" \t\r\n\v\f");
        if (first == std::string::npos || line[first] == '#')
            return true;
        std::string expanded, error;
        if (!expand_variables(
                line, [](const std::string &name) { return std::getenv(name.c_str()); },
                expanded, error))
            throw ScriptError(error);
        std::vector<Word> words;
        if (!split_words(expanded, words, error))
            throw ScriptError(error);
        if (words.empty() || (!words[0].quoted && words[0].text[0] == '#'))
            return true;
        CommandFn fn = find_command(words[0].text);
        if (!fn)
            throw ScriptError("unknown command " + format_symbol(words[0].text.c_str()));
        Command command{*this, words, expanded};
        fn(command);
        return true;
    } catch (const ScriptError &e) {
        report(where, e.what());
    } catch (const std::bad_alloc &) {
        report(where, "out of memory");
    } catch (const std::exception &e) {
        report(where, e.what());
    }
    return false;
}

bool ScriptSession::run_stream(const std::string &script, std::istream &in, const char *prompt) {
    bool all_ran = true;
    std::string line;
    long number = 1;
    for (;; ++number) {
        if (prompt) {
            flush_output();
            std::fputs(prompt, stdout);
            std::fflush(stdout);
        }
        errno = 0;
        if (!std::getline(in, line))
            break;
        all_ran = run_line(script, number, line) && all_ran;
    }
    // A read that failed (an input error, a line too long for memory) is not the end of the
    // script: what was not run is reported, and the run fails.
    if (in.bad()) {
        const int error = errno;
        report(script + ":" + std::to_string(number),
               std::string("cannot read the script") + (error ? std::string(": ") + std::strerror(error) : ""));
        all_ran = false;
    }
    if (prompt)
        std::fputc('\n', stdout); // end the prompt's line at end of input
    return all_ran;
}

} // namespace maxhost_tool
