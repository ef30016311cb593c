// Environment variables through setenv and unsetenv, or _putenv_s on Windows (where a value of
// nothing removes the variable).
#include "script/environment_variables.h"

#include <cerrno>
#include <cstdlib>

namespace maxhost_tool {

bool setEnvironmentVariable(const std::string &name, const std::string &value) {
#ifdef _WIN32
    // An empty value would remove the variable there: one of nothing cannot be set.
    if (value.empty()) {
        errno = EINVAL;
        return false;
    }
    const int err = _putenv_s(name.c_str(), value.c_str());
    if (err != 0)
        errno = err;
    return err == 0;
#else
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
#endif
}

bool unsetEnvironmentVariable(const std::string &name) {
#ifdef _WIN32
    const int err = _putenv_s(name.c_str(), "");
    if (err != 0)
        errno = err;
    return err == 0;
#else
    return ::unsetenv(name.c_str()) == 0;
#endif
}

} // namespace maxhost_tool
