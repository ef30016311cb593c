// Running one program as a child process, in a folder of its choosing, with some environment
// variables set, standard input empty and its two outputs written into files.
#ifndef MAXHOST_TOOL_CHILD_PROCESS_H
#define MAXHOST_TOOL_CHILD_PROCESS_H

#include <string>
#include <utility>
#include <vector>

namespace maxhost_tool {

struct ChildRun {
    std::string program;           // the executable's path
    std::vector<std::string> args; // the arguments after the program's name
    std::string folder;            // the working folder
    std::vector<std::pair<std::string, std::string>> environment; // set for the child only
    std::string stdout_file;
    std::string stderr_file;
    double timeout_seconds = 0; // more than 0: the child is killed when it runs longer
};

// Answered for a child killed because it ran past its timeout.
constexpr int kChildTimedOut = -2;

// Runs the child and waits for it. Answers its exit status (128 + the signal for a child a
// signal ended), kChildTimedOut, or -1 with error set when it could not be started.
int runChild(const ChildRun &run, std::string &error);

// The path of the running executable, for running it again; argv0 when the system cannot say.
std::string ownExecutable(const char *argv0);

} // namespace maxhost_tool

#endif
