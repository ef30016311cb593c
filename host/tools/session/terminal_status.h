// A status line for a person at a terminal: one line on standard error, written over in
// place (progress of a long wait), and shown only when standard error is a terminal, never
// into a pipe, a file or a CI log. Lines of output erase it first, so the two never mix.
#ifndef MAXHOST_TOOL_TERMINAL_STATUS_H
#define MAXHOST_TOOL_TERMINAL_STATUS_H

#include <string>

namespace maxhost_tool {

// Whether standard error is a terminal that can take a status line (not TERM=dumb).
bool statusLineWanted();

// Writes text as the status line, in place of the one shown.
void showStatusLine(const std::string &text);

// Takes the status line away, when one is shown; cheap when none is.
void eraseStatusLine();

} // namespace maxhost_tool

#endif
