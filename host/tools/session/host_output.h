// The lines the host's events print on standard output: messages leaving outlets, console
// lines, save dialogs. Installs itself as the host's sinks.
#ifndef MAXHOST_TOOL_HOST_OUTPUT_H
#define MAXHOST_TOOL_HOST_OUTPUT_H

#include <string>

#include "ext.h"

namespace maxhost_tool {

// The box name, else the object's class name: how output lines and object atoms name it.
std::string objectLabel(t_object *x);

// Writes one line (a newline is added) on standard output.
void printLine(const std::string &line);

// "prefix:" followed by the atoms, each after one space.
std::string atomsLine(const std::string &prefix, long ac, const t_atom *av);

// The line for a message that left outlet `outlet` of `owner`, with " => " and the
// dictionary's JSON when the message is "dictionary NAME" for a registered NAME.
std::string outletLine(t_object *owner, long outlet, t_symbol *selector, long ac, const t_atom *av);

// The same line appended to `line`.
void appendOutletLine(std::string &line, t_object *owner, long outlet, t_symbol *selector, long ac,
                      const t_atom *av);

// The line for a console post: level word, the box name when the object has one, the text.
std::string consoleLine(int level, t_object *x, const char *text);

// Writes "maxhost: WHAT" on standard error for a line that could not be printed, after
// flushing standard output so that the two streams keep their order on a terminal.
void reportOutputFailure(const char *what);

// Sets the console, outlet and dialog sinks to print those lines; uninstall clears them.
void installHostOutput();
void uninstallHostOutput();

} // namespace maxhost_tool

#endif
