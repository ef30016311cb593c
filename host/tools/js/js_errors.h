// A script's error as the console shows it: the file, the line and the engine's message.
#ifndef MAXHOST_TOOL_JS_ERRORS_H
#define MAXHOST_TOOL_JS_ERRORS_H

#include <string>

#include "duktape.h"

namespace maxhost_tool {

// "FILE:LINE: Kind: message" for the error at the top of the stack (left there); "FILE: ..."
// when it carries no line; `fallback_file` when it names no file.
std::string scriptErrorText(duk_context *ctx, const std::string &fallback_file);

} // namespace maxhost_tool

#endif
