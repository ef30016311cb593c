// The error that a piece of the host throws for a request it cannot carry out. Whoever runs
// the request (a script line, a patch being opened) catches it and reports what() as the WHAT
// of its error line.
#ifndef MAXHOST_TOOL_SCRIPT_ERROR_H
#define MAXHOST_TOOL_SCRIPT_ERROR_H

#include <stdexcept>

namespace maxhost_tool {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace maxhost_tool

#endif
