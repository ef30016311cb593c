// The built-in class "message", like Max's message box: it keeps the atoms it was made with
// and sends them from its one outlet whatever it receives.
#ifndef MAXHOST_TOOL_BUILTIN_MESSAGE_H
#define MAXHOST_TOOL_BUILTIN_MESSAGE_H

namespace maxhost_tool {

// Registers the class in the "box" name space; later calls do nothing.
void builtin_message_register();

} // namespace maxhost_tool

#endif
