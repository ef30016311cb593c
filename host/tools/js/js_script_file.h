// Where a js box's file is and what it holds: FILE beside the patch being opened (or the
// current folder, for a box a script makes), then on the search path, with or without ".js".
#ifndef MAXHOST_TOOL_JS_SCRIPT_FILE_H
#define MAXHOST_TOOL_JS_SCRIPT_FILE_H

#include <string>

namespace maxhost_tool {

// The path of the script `name`, looked for beside `from` (a file whose folder comes first;
// empty: the current folder) and on the search path; empty when it is nowhere.
std::string findScriptFile(const std::string &name, const std::string &from);

// The file's text; false (with why) when it cannot be read.
bool readScriptText(const std::string &path, std::string &text, std::string &why);

} // namespace maxhost_tool

#endif
