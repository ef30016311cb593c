/*
 * Joins a relative answer to the folder, adding a slash only where one is needed.
 */
#include "session/dialog_answer.h"

namespace maxhost_tool {

namespace {

bool isHostPath(const std::string &path) {
    // "Vol:/a" passes; "a/b:/c" fails, its first slash coming before the colon.
    const std::size_t colon = path.find(':');
    return colon != std::string::npos && colon > 0 && path.find('/') > colon &&
           colon + 1 < path.size() && path[colon + 1] == '/';
}

} // namespace

std::string dialogAnswerPath(const std::string &answer, const std::string &folder) {
    if (answer.empty() || answer[0] == '/' || isHostPath(answer))
        return answer;
    // With an empty folder, an added slash would make the answer absolute.
    if (folder.empty() || folder.back() == '/')
        return folder + answer;
    return folder + "/" + answer;
}

} // namespace maxhost_tool
