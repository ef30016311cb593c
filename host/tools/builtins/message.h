// The built-in class "message", Max's message box (see builtin_message.cpp for what it does).
#ifndef MAXHOST_TOOL_BUILTIN_MESSAGE_H
#define MAXHOST_TOOL_BUILTIN_MESSAGE_H

namespace maxhost_tool {

// Registers the class in the "box" name space; later calls do nothing.
void builtin_message_register();

} // namespace maxhost_tool

#endif
