// The interactive prompt: commands typed at a terminal, with line editing and a history kept
// between runs when the build has libedit.
#ifndef MAXHOST_TOOL_INTERACTIVE_PROMPT_H
#define MAXHOST_TOOL_INTERACTIVE_PROMPT_H

#include "script/script_session.h"

namespace maxhost_tool {

// Reads lines at the prompt "maxhost> " from standard input, a terminal, and runs each in the
// session, until the end of input. Answers whether every line ran.
bool runInteractive(ScriptSession &session);

} // namespace maxhost_tool

#endif
