// The script's commands, and what they share for reading their arguments.
#ifndef MAXHOST_TOOL_COMMANDS_H
#define MAXHOST_TOOL_COMMANDS_H

#include <cstddef>
#include <string>
#include <vector>

#include "ext.h"
#include "script/script_session.h"
#include "text/script_words.h"

namespace maxhost_tool {

struct Command {
    ScriptSession &session;
    const std::vector<Word> &words; // words[0] is the command's name
    const std::string &line;        // after ${NAME} expansion, for commands that take raw text
    // What each word position read as on an earlier line (null: nothing kept).
    std::vector<WordAtom> *kept = nullptr;

    std::size_t argc() const { return words.size() - 1; }
    const Word &arg(std::size_t i) const { return words[i + 1]; }

    // Throws "usage: USAGE" unless the command has between min and max arguments.
    void expect(std::size_t min, std::size_t max, const char *usage) const;
    // throws for a bad word; a word read at this position before with the same text is not
    // read again (only unquoted words are kept, so a matching version is an unquoted word)
    t_atom atom(std::size_t i) const {
        if (kept && i < kept->size() && (*kept)[i].version == arg(i).version)
            return (*kept)[i].atom;
        return readAtom(i);
    }
    std::vector<t_atom> atoms(std::size_t from) const; // arguments from..end
    t_object *box(std::size_t i) const;                // throws when there is no such box
    long index(std::size_t i, const char *what) const; // a long >= 0, or throws

private:
    t_atom readAtom(std::size_t i) const;
};

constexpr std::size_t kAny = static_cast<std::size_t>(-1);

using CommandFn = void (*)(Command &);

// The command of that name, or null.
CommandFn findCommand(const std::string &name);

// box_commands.cpp
void commandNew(Command &c);
void commandNewbare(Command &c);
void commandFree(Command &c);
void commandSend(Command &c);
void commandConnect(Command &c);
void commandDisconnect(Command &c);
// query_commands.cpp
void commandGetvalueof(Command &c);
void commandSetvalueof(Command &c);
void commandAssist(Command &c);
void commandAttr(Command &c);
void commandAttrattr(Command &c);
void commandOutlets(Command &c);
// state_commands.cpp
void commandDict(Command &c);
void commandDialog(Command &c);
void commandMenu(Command &c);
void commandPreset(Command &c);
// patch_commands.cpp
void commandOpen(Command &c);
void commandClick(Command &c);
// process_commands.cpp
void commandSetenv(Command &c);
void commandUnsetenv(Command &c);
void commandTempfolder(Command &c);
void commandCat(Command &c);
void commandEcho(Command &c);
// time_commands.cpp
void commandWait(Command &c);
void commandNow(Command &c);
// ui_commands.cpp
void commandPress(Command &c);
void commandDrag(Command &c);
void commandRelease(Command &c);
void commandHover(Command &c);
void commandLeave(Command &c);
void commandWheel(Command &c);
void commandKey(Command &c);
void commandPicture(Command &c);
void commandPixel(Command &c);
void commandDrop(Command &c);
void commandDraw(Command &c);
// audio_commands.cpp
void commandDsp(Command &c);
void commandProbe(Command &c);
void commandSamples(Command &c);
void commandRecord(Command &c);
// js_commands.cpp
void commandJstimelimit(Command &c);

} // namespace maxhost_tool

#endif
