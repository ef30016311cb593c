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
    installHostOutput();
    registerBuiltinClasses();
}

HostSetup::~HostSetup() {
    maxhost_unload_externals();
    flushOutput();
}

namespace {
const char kQueueStopped[] = "the low-priority queue stopped: its calls kept queueing more";

std::string lineName(const std::string &script, long number) {
    return script + ":" + std::to_string(number);
}
} // namespace

bool ScriptSession::queueRan() {
    return maxhost_run_queued() == MAX_ERR_NONE;
}

void ScriptSession::runQueued(const std::string &where) {
    if (!queueRan())
        report(where, kQueueStopped);
}

void ScriptSession::finish() {
    runQueued("end");
    const std::string pending = pendingClocksLine();
    if (!pending.empty())
        printLine(pending);
}

bool ScriptSession::runLine(const std::string &script, long number, const std::string &line) {
    const bool ran = runCommand(script, number, line);
    if (!queueRan())
        report(lineName(script, number), kQueueStopped);
    return ran;
}

bool ScriptSession::runCommand(const std::string &script, long number, const std::string &line) {
    // A pair of buffers taken for this line and given back after it, whatever happens.
    struct Borrowed {
        std::vector<std::unique_ptr<LineBuffers>> &spare;
        std::unique_ptr<LineBuffers> buffers;
        explicit Borrowed(std::vector<std::unique_ptr<LineBuffers>> &s) : spare(s) {
            if (!spare.empty()) {
                buffers = std::move(spare.back());
                spare.pop_back();
            }
        }
        ~Borrowed() {
            if (buffers) {
                try {
                    spare.push_back(std::move(buffers));
                } catch (...) {
                }
            }
        }
    };
    const auto where = [&] { return lineName(script, number); };
    try {
        // A comment is skipped before expansion, so its text is never looked at.
        std::size_t first = 0;
        // White space is ' ' and '\t' to '\r' (tab, line feed, vertical tab, form feed, CR).
        while (first < line.size() &&
               (line[first] == ' ' || (line[first] >= '\t' && line[first] <= '\r')))
            ++first;
        if (first == line.size() || line[first] == '#')
            return true;
        Borrowed borrowed(spare_);
        if (!borrowed.buffers)
            borrowed.buffers = std::make_unique<LineBuffers>();
        std::string &expanded = borrowed.buffers->expanded;
        std::vector<Word> &words = borrowed.buffers->words;
        std::string error;
        // A line naming no variable is read where it stands, without a copy.
        const std::string *text = &line;
        if (line.find('$') != std::string::npos) {
            if (!expandVariables(
                    line, [](const std::string &name) { return std::getenv(name.c_str()); },
                    expanded, error))
                throw ScriptError(error);
            text = &expanded;
        }
        if (!splitWords(*text, words, error))
            throw ScriptError(error);
        if (words.empty() || (!words[0].quoted && words[0].text[0] == '#'))
            return true;
        LineBuffers &buffers = *borrowed.buffers;
        if (buffers.command_version != words[0].version) {
            buffers.command = findCommand(words[0].text);
            if (!buffers.command)
                throw ScriptError("unknown command " + formatSymbol(words[0].text.c_str()));
            buffers.command_version = words[0].version;
        }
        CommandFn fn = buffers.command;
        Command command{*this, words, *text, &borrowed.buffers->atoms};
        handOverOutput();
        fn(command);
        return true;
    } catch (const ScriptError &e) {
        report(where(), e.what());
    } catch (const std::bad_alloc &) {
        report(where(), "out of memory");
    } catch (const std::exception &e) {
        report(where(), e.what());
    }
    return false;
}

bool ScriptSession::runStream(const std::string &script, std::istream &in, const char *prompt) {
    bool all_ran = true;
    std::string line;
    long number = 1;
    for (;; ++number) {
        if (prompt) {
            flushOutput();
            std::fputs(prompt, stdout);
            std::fflush(stdout);
        }
        errno = 0;
        if (!std::getline(in, line))
            break;
        all_ran = runLine(script, number, line) && all_ran;
    }
    // A read that failed (an input error, a line too long for memory) is not the end of the
    // script: what was not run is reported, and the run fails.
    if (in.bad()) {
        reportUnread(script, number);
        all_ran = false;
    }
    if (prompt)
        std::fputc('\n', stdout); // end the prompt's line at end of input
    return all_ran;
}

void ScriptSession::reportUnread(const std::string &script, long number) {
    const int error = errno;
    report(lineName(script, number), std::string("cannot read the script") +
                                         (error ? std::string(": ") + std::strerror(error) : ""));
}

bool ScriptSession::runFile(const std::string &script, std::istream &in) {
    constexpr std::streamsize kBlock = 1 << 16;
    const std::unique_ptr<char[]> block(new char[kBlock]);
    bool all_ran = true;
    std::string line;
    bool partial = false; // line holds the start of a line that goes on in the next block
    long number = 1;
    for (;;) {
        errno = 0;
        // What the stream holds already comes first, so that a read that fails after it (a
        // stream that throws) loses none of the text before the failure.
        std::streamsize got = in.good() ? in.readsome(block.get(), kBlock) : 0;
        if (got == 0 && in.good()) {
            in.read(block.get(), kBlock);
            got = in.gcount();
        }
        const char *p = block.get();
        const char *const end = p + got;
        while (p != end) {
            const char *const feed =
                static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            const std::size_t size = static_cast<std::size_t>((feed ? feed : end) - p);
            try {
                if (!partial)
                    line.clear(); // and appended: cheaper than assign
                line.append(p, size);
            } catch (const std::bad_alloc &) {
                in.setstate(std::ios::badbit); // a line too long for memory
                break;
            }
            partial = !feed;
            if (!feed)
                break;
            all_ran = runLine(script, number++, line) && all_ran;
            p = feed + 1;
        }
        if (in.bad()) {
            // What was not run is reported, and the run fails, as for runStream.
            reportUnread(script, number);
            return false;
        }
        if (got == 0)
            break; // the end of the file
    }
    if (partial) // a last line with no line feed
        all_ran = runLine(script, number, line) && all_ran;
    return all_ran;
}

} // namespace maxhost_tool
