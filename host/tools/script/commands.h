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
        return read_atom(i);
    }
    std::vector<t_atom> atoms(std::size_t from) const; // arguments from..end
    t_object *box(std::size_t i) const;                // throws when there is no such box
    long index(std::size_t i, const char *what) const; // a long >= 0, or throws

private:
    t_atom read_atom(std::size_t i) const;
};

constexpr std::size_t kAny = static_cast<std::size_t>(-1);

using CommandFn = void (*)(Command &);

// The command of that name, or null.
CommandFn find_command(const std::string &name);

// box_commands.cpp
void command_new(Command &c);
void command_newbare(Command &c);
void command_free(Command &c);
void command_send(Command &c);
void command_connect(Command &c);
void command_disconnect(Command &c);
// query_commands.cpp
void command_getvalueof(Command &c);
void command_setvalueof(Command &c);
void command_assist(Command &c);
void command_attr(Command &c);
void command_attrattr(Command &c);
void command_outlets(Command &c);
// state_commands.cpp
void command_dict(Command &c);
void command_dialog(Command &c);
void command_preset(Command &c);
// patch_commands.cpp
void command_open(Command &c);
void command_click(Command &c);
// process_commands.cpp
void command_setenv(Command &c);
void command_unsetenv(Command &c);
void command_tempfolder(Command &c);
void command_cat(Command &c);
void command_echo(Command &c);
// time_commands.cpp
void command_wait(Command &c);
void command_now(Command &c);
// audio_commands.cpp
void command_dsp(Command &c);
void command_probe(Command &c);
void command_samples(Command &c);
void command_record(Command &c);

} // namespace maxhost_tool

#endif
