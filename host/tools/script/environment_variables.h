// Setting and removing the process's environment variables, as each system does it.
#pragma once

#include <string>

namespace maxhost_tool {

// Sets `name` to `value`, replacing what it held; false, errno set, when the system refuses.
bool setEnvironmentVariable(const std::string &name, const std::string &value);

// Removes `name`; false, errno set, when the system refuses.
bool unsetEnvironmentVariable(const std::string &name);

} // namespace maxhost_tool
