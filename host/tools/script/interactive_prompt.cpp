// The interactive prompt. With libedit (MAXHOST_HAVE_LIBEDIT), lines are read through its
// readline interface: the arrows, Emacs keys, and the history, kept in $HOME/.maxhost_history
// (the last 1000 lines). Without it, lines are read as from any stream, after the prompt.
#include "script/interactive_prompt.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "session/output_buffer.h"

#ifdef MAXHOST_HAVE_LIBEDIT
#include <editline/readline.h>
#endif

namespace maxhost_tool {

namespace {

const char kPrompt[] = "maxhost> ";

} // namespace

#ifdef MAXHOST_HAVE_LIBEDIT

bool runInteractive(ScriptSession &session) {
    constexpr int kHistoryLines = 1000;
    std::string history;
    if (const char *home = std::getenv("HOME"))
        if (*home)
            history = std::string(home) + "/.maxhost_history";
    using_history();
    stifle_history(kHistoryLines);
    if (!history.empty())
        read_history(history.c_str()); // none yet on a first run: nothing to say
    bool all_ran = true;
    std::string last;
    for (long number = 1;; ++number) {
        flushOutput();
        char *read = readline(kPrompt);
        if (!read)
            break;
        const std::string line = read;
        std::free(read);
        // The same line twice in a row is kept once, as shells do.
        if (line.find_first_not_of(" \t") != std::string::npos && line != last) {
            add_history(line.c_str());
            last = line;
        }
        all_ran = session.runLine("<stdin>", number, line) && all_ran;
    }
    std::fputc('\n', stdout); // end the prompt's line at end of input
    // A history that cannot be kept loses no command: said once, and the run goes on.
    if (!history.empty() && write_history(history.c_str()) != 0) {
        flushOutput();
        std::fprintf(stderr, "maxhost: cannot keep the prompt's history in %s\n", history.c_str());
    }
    clear_history();
    return all_ran;
}

#else

bool runInteractive(ScriptSession &session) {
    return session.runStream("<stdin>", std::cin, kPrompt);
}

#endif

} // namespace maxhost_tool
