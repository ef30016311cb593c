// setenv, unsetenv, cat, echo: the host process's environment and standard output.
#include "script/commands.h"
#include "script/environment_variables.h"
#include "session/output_buffer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "session/host_output.h"
#include "text/atom_text.h"

namespace maxhost_tool {

namespace {

// Both forms are refused before the environment is touched: an entry is kept as NAME=VALUE, so a
// name such as A=B would read back as the variable A.
void checkVariableName(const std::string &name) {
    if (name.empty() || name.find('=') != std::string::npos)
        throw ScriptError("bad variable name " + formatSymbol(name.c_str()));
}

} // namespace

void commandSetenv(Command &c) {
    c.expect(2, 2, "setenv VAR VALUE");
    checkVariableName(c.arg(0).text);
    if (!setEnvironmentVariable(c.arg(0).text, c.arg(1).text))
        throw ScriptError("setenv " + c.arg(0).text + ": " + std::strerror(errno));
}

void commandUnsetenv(Command &c) {
    c.expect(1, 1, "unsetenv VAR");
    checkVariableName(c.arg(0).text);
    if (!unsetEnvironmentVariable(c.arg(0).text))
        throw ScriptError("unsetenv " + c.arg(0).text + ": " + std::strerror(errno));
}

void commandCat(Command &c) {
    c.expect(1, 1, "cat PATH");
    const std::string &path = c.arg(0).text;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        throw ScriptError("cannot read " + path + ": " + std::strerror(errno));
    flushOutput(); // the lines printed before come first
    char buf[8192];
    std::size_t n;
    // A count of 0 ends the loop both at the end of the file and on a read error; only ferror
    // below tells them apart. Bytes go out unchanged, and those copied before an error stay
    // printed.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        std::fwrite(buf, 1, n, stdout);
    const bool failed = std::ferror(f) != 0;
    // Kept before fclose, which may set errno itself and hide the reason for the failed read.
    const int saved = errno;
    std::fclose(f);
    if (failed)
        throw ScriptError("cannot read " + path + ": " + std::strerror(saved));
}

// Takes any number of words, with none giving an empty line. Words are joined by one space each,
// so wider gaps between unquoted words are not kept.
void commandEcho(Command &c) {
    std::string line;
    for (std::size_t i = 0; i < c.argc(); ++i) {
        if (i)
            line += ' ';
        line += c.arg(i).text;
    }
    // Words may hold line feeds now ("\n" in quotes): the echo stays one line.
    printLine(consoleText(line.c_str()));
}

} // namespace maxhost_tool
