// The path a `dialog` line queues as the answer of a save dialog.
#ifndef MAXHOST_TOOL_DIALOG_ANSWER_H
#define MAXHOST_TOOL_DIALOG_ANSWER_H

#include <string>

namespace maxhost_tool {

// A host path ("Volume:/dir/file") or an absolute file-system path stays as it is; a relative
// path is taken from the current folder, as any command-line tool does, so that a script can
// save into the folder it runs in without knowing where that is.
std::string dialogAnswerPath(const std::string &answer, const std::string &folder);

} // namespace maxhost_tool

#endif
