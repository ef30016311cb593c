// maxhost test: runs script tests and reports on them.
#ifndef MAXHOST_TOOL_TEST_COMMAND_H
#define MAXHOST_TOOL_TEST_COMMAND_H

namespace maxhost_tool {

// argv[0] is "test"; argv0 the program's own argv[0]. Answers the exit status: 0 when every
// test passed or was skipped, 1 when one failed, 2 for bad usage.
int testCommand(int argc, char **argv, const char *argv0);

} // namespace maxhost_tool

#endif
